# The saved copy holds the loaded entries with their comments; entry 1 was shown, so its tag 0
# is clear.
lines() { printf '%s\r\n' "$@"; }
cmp walk/copy.txt <(lines ";DON'T MODIFY NEXT TWO LINES" ';${TV_QX}' ';$FLAGS=4' \
  '  + walk/a.bmp|first one' '    walk/b.bmp' ' +  walk/c.gif|third')
[ ! -e walk/never.txt ]
