lines() { printf '%s\r\n' "$@"; }
header=(";DON'T MODIFY NEXT TWO LINES" ';${TV_QX}' ';$FLAGS=4')
cmp walk/e1.txt <(lines "${header[@]}" '+   walk/a.bmp' ' +  walk/b.bmp' ' +  walk/c.gif' '   +walk/d.pcx')
cmp walk/e2.bat <(lines 'copy walk/b.bmp a:\' 'copy walk/c.gif a:\')
cmp walk/e3.txt <(lines '+   walk/a.bmp ' '   +walk/d.pcx ')
cmp walk/e4.txt <(lines 'walk/a.bmp ' 'walk/b.bmp ' 'walk/c.gif ' 'walk/d.pcx ')
cmp walk/e5.txt <(lines "${header[@]}" ' *walk/a.bmp' ' *walk/b.bmp' ' *walk/c.gif' ' *walk/d.pcx')
