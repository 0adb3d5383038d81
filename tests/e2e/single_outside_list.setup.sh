listfile walk.lst "    $PICTURES/walk/a.bmp" "    $PICTURES/walk/b.bmp"
