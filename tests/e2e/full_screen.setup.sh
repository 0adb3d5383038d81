# A list of a small picture and one larger than the screen, and a window placed by the
# settings, wide enough for pane 0 to give the scale after the long path.
listfile two.lst "    $PICTURES/small.bmp" "    $PICTURES/big.bmp"
printf '[WINDOW]\r\nX=30\r\nY=40\r\nW=808\r\nH=600\r\n' > "$CONFIG/TAVIRO.INI"
