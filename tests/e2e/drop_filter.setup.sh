mkdir -p dropdir/sub
cp walk/c.gif dropdir/x.gif
cp walk/c.gif dropdir/sub/z.gif
cp walk/a.bmp dropdir/y.bmp
listfile three.txt '    walk/a.bmp'
