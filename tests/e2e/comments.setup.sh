listfile notes.lst "+   $PICTURES/walk/a.bmp" "+   $PICTURES/walk/b.bmp|kept" "+   $PICTURES/walk/c.gif"
