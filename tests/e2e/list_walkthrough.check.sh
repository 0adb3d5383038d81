lines() { printf '%s\r\n' "$@"; }
cmp walk/walk.txt <(lines ";DON'T MODIFY NEXT TWO LINES" ';${TV_QX}' ';$FLAGS=4' \
  '    walk/a.bmp' ' + +walk/b.bmp|second picture' '    walk/c.gif' '    walk/d.pcx' \
  '+   walk/e.jpg')
cmp walk/walk.bat <(lines 'copy walk/a.bmp backup' 'copy walk/b.bmp backup' 'copy walk/c.gif backup' \
  'copy walk/d.pcx backup' 'copy walk/e.jpg backup')
