listfile tags.lst " + +$PICTURES/walk/a.bmp" "    $PICTURES/broken.bmp" "    $PICTURES/walk/c.gif"
