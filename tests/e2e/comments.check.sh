tr -d '\r' < notes.lst > notes.txt
grep -qx "    $PICTURES/walk/a.bmp|sunny day" notes.txt
# Typed just before Save List: the file has it.
grep -qx "    $PICTURES/walk/b.bmp|kept and more" notes.txt
