tr -d '\r' < walk.lst > walk.txt
grep -qx "    $PICTURES/walk/a.bmp" walk.txt
grep -qx "+   $PICTURES/walk/b.bmp" walk.txt
