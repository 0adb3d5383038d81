# Twelve entries over the five small pictures.
listfile walk/twelve.txt '    walk/a.bmp' '    walk/b.bmp' '    walk/c.gif' '    walk/d.pcx' \
  '    walk/e.jpg' '    walk/a.bmp' '    walk/b.bmp|seventh' '    walk/c.gif' '    walk/d.pcx' \
  '    walk/e.jpg' '    walk/a.bmp' '    walk/b.bmp'
