# Twelve entries; the fifth has tag 2 set.
listfile walk/twelve.txt '    walk/a.bmp' '    walk/b.bmp' '    walk/c.gif' '    walk/d.pcx' \
  '  + walk/e.jpg' '    walk/a.bmp' '    walk/b.bmp' '    walk/c.gif' '    walk/d.pcx' \
  '    walk/e.jpg' '    walk/a.bmp' '    walk/b.bmp'
