tr -d '\r' < tags.lst > tags.txt
grep -qx " +  $PICTURES/walk/a.bmp" tags.txt
grep -qx " +++$PICTURES/walk/b.bmp" tags.txt
grep -qx "    $PICTURES/walk/c.gif" tags.txt
grep -qx "    $PICTURES/walk/d.pcx" tags.txt
grep -qx "    $PICTURES/walk/e.jpg" tags.txt
