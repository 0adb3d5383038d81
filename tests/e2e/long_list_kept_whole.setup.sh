# A million entries; only the last one carries tag 3, which the filter asks for.
printf '[OPTIONS]\nFILTER0=0\nFILTER1=0\nFILTER2=0\nFILTER3=1\nSUBDIR=1\nORTAGS=1\n' > "$CONFIG/TAVIRO.INI"
{
  printf '%s\r\n' ";DON'T MODIFY NEXT TWO LINES" ';${TV_QX}' ';$FLAGS=4'
  awk 'BEGIN { for (i = 1; i < 1000000; i++) printf "    walk/a.bmp|line %d\r\n", i }'
  printf '   +walk/b.bmp|line 1000000\r\n'
} > long.lst
cp long.lst long.orig
