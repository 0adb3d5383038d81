# A tree to search: two GIFs and a BMP at the top, one GIF in a subdirectory, and hidden names
# (a file and a directory beginning with ".") that the search never lists.
mkdir -p tree/sub tree/.hid
cp walk/c.gif tree/one.gif
cp walk/c.gif tree/two.GIF
cp walk/a.bmp tree/three.bmp
cp walk/c.gif tree/sub/four.gif
cp walk/c.gif tree/.hidden.gif
cp walk/c.gif tree/.hid/five.gif
