tr -d '\r' < commented.lst > commented.txt
grep -qx "    $PICTURES/walk/a.bmp|kept" commented.txt
[ "$(grep -c '|' commented.txt)" = 1 ]
