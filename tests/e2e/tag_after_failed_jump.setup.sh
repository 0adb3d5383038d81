printf '[OPTIONS]\nFILTER0=0\nFILTER1=1\nFILTER2=0\nFILTER3=0\nSUBDIR=1\nORTAGS=0\n' > "$CONFIG/TAVIRO.INI"
listfile tags.lst " +  $PICTURES/walk/a.bmp" " +  $PICTURES/walk/b.bmp" "    $PICTURES/walk/c.gif" \
  "    $PICTURES/walk/d.pcx" "    $PICTURES/walk/e.jpg"
