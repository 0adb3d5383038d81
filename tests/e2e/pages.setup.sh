# A list of a one-page picture, the three-page TIFF and the TIFF whose second page is damaged;
# the zoom is kept on a step (ZOOMONSTEP=2), and so on a page's.
printf '[OPTIONS]\r\nZOOMONSTEP=2\r\n' > "$CONFIG/TAVIRO.INI"
listfile pages.lst "    $PICTURES/small.bmp" "    $PICTURES/pages.tif" "    $PICTURES/broken_pages.tif"
