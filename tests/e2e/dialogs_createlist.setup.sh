mkdir -p tree/sub
cp walk/c.gif tree/one.gif
cp walk/a.bmp tree/sub/two.bmp
cp walk/c.gif tree/sub/three.gif
