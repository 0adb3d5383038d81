tr -d '\r' < tagged.lst > tagged.txt
grep -qx "  + $PICTURES/walk/a.bmp" tagged.txt
grep -qx "    $PICTURES/walk/b.bmp" tagged.txt
grep -qx "+   $PICTURES/walk/c.gif" tagged.txt
