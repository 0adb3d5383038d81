tr -d '\r' < cull.txt > cull.plain
grep -qx " +  keep/a.bmp|first" cull.plain  # V went when it was shown
grep -qx "++  keep/c.gif" cull.plain
grep -qx "+   walk/b.bmp" cull.plain
[ ! -e walk/c.gif ] && [ -e walk/b.bmp ]
cmp keep/a.bmp walk/a.bmp
cmp keep/a.bmp "walk/a (2).bmp"
[ "$(ls -A keep | wc -l)" = 2 ]
