{
  printf '%s\r\n' ";DON'T MODIFY NEXT TWO LINES" ';${TV_QX}' ';$FLAGS=4'
  awk 'BEGIN { for (i = 1; i <= 1000000; i++) printf "    walk/a.bmp|line %d\r\n", i }'
} > long.lst
cp long.lst long.orig
