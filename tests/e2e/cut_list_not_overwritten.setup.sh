{
  printf '%s\r\n' ";DON'T MODIFY NEXT TWO LINES" ';${TV_QX}' ';$FLAGS=4'
  for i in $(seq 1 20000); do printf '    walk/a.bmp|line %s\r\n' "$i"; done
} > long.lst
cp long.lst long.orig
