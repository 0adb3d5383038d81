# An 800 x 600 view (as fit_window.setup.sh sets it up) and line art of 40 x 30 pixels: a
# diagonal line and a block, black on white, in one bit; a list of it and small.bmp.
height=684
[ "$wine" = 1 ] && height=686
printf '[WINDOW]\r\nX=0\r\nY=0\r\nW=808\r\nH=%d\r\n' "$height" > "$CONFIG/TAVIRO.INI"
convert -size 40x30 xc:white -fill black -draw 'line 0,0 39,29' -draw 'rectangle 5,20 14,24' \
  -monochrome -type Bilevel BMP3:lineart.bmp
listfile steps.lst "    $PICTURES/lineart.bmp" "    $PICTURES/small.bmp"
