# Entries in the order of the search: the directory's own files first, each new entry with tag
# 0 set; no hidden names; GIF matched without regard to case.
lines() { printf '%s\r\n' "$@"; }
header=(";DON'T MODIFY NEXT TWO LINES" ';${TV_QX}' ';$FLAGS=4')
cmp tree/recursive.txt <(lines "${header[@]}" '+   tree/one.gif' '+   tree/two.GIF' '+   tree/sub/four.gif')
cmp tree/flat.txt <(lines "${header[@]}" '+   tree/one.gif' '+   tree/two.GIF')
ini "SUBDIR=0"
