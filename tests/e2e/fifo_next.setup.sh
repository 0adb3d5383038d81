mkfifo pipe.bmp
mkdir folder.gif
listfile fifo.lst "    $PICTURES/walk/a.bmp" "    pipe.bmp" "    folder.gif" "    $PICTURES/walk/b.bmp"
