lines() { printf '%s\r\n' "$@"; }
cmp walk/locked.txt <(lines ";DON'T MODIFY NEXT TWO LINES" ';${TV_QX}' ';$FLAGS=4' '+   walk/a.bmp|one' ' +  walk/b.bmp')
cmp walk/old.bat <(lines old)
