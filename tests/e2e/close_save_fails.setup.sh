# A list file the program may not replace.
listfile walk/locked.txt '+   walk/a.bmp|one' ' +  walk/b.bmp'
chmod a-w walk/locked.txt
