# A picture red in its left half and blue in its right (200 x 60), and a list of it and
# small.bmp.
convert -size 100x60 xc:'rgb(255,0,0)' -size 100x60 xc:'rgb(0,0,255)' +append \
  -type TrueColor BMP3:halves.bmp
listfile turn.lst "    $PICTURES/halves.bmp" "    $PICTURES/small.bmp"
