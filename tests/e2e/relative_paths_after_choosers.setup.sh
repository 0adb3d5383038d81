mkdir -p other
cp walk/a.bmp other/x.bmp
listfile rel.lst "    walk/a.bmp" "    walk/b.bmp" "    walk/c.gif"
