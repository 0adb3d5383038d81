tr -d '\r' < tags.lst > tags.txt
grep -qx " + +$PICTURES/walk/a.bmp|first" tags.txt
grep -qx " +  $PICTURES/broken.bmp" tags.txt
grep -qx "    $PICTURES/walk/c.gif" tags.txt
