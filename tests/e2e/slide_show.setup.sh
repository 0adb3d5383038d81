printf '[OPTIONS]\nFILTER0=0\nFILTER1=0\nFILTER2=1\nFILTER3=1\nSUBDIR=1\nORTAGS=1\nSLIDEDELAY=1\n' \
  > "$CONFIG/TAVIRO.INI"
listfile tags.lst " +  $PICTURES/walk/a.bmp" " ++ $PICTURES/walk/b.bmp" "  + $PICTURES/walk/c.gif" \
  "   +$PICTURES/walk/d.pcx" "    $PICTURES/walk/e.jpg"
