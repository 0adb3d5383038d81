# A list file and an old export, both read-only.
listfile walk/locked.txt '+   walk/a.bmp|one' ' +  walk/b.bmp'
printf 'old\r\n' > walk/old.bat
chmod a-w walk/locked.txt walk/old.bat
