tr -d '\r' < notes.lst > notes.txt
grep -qx "    $PICTURES/walk/a.bmp|sunny day" notes.txt
grep -qx "    $PICTURES/walk/b.bmp|kept" notes.txt
[ -z "$(grep more notes.txt || true)" ]
