# A list of a one-page picture, the three-page TIFF and the TIFF whose second page is damaged.
listfile pages.lst "    $PICTURES/small.bmp" "    $PICTURES/pages.tif" "    $PICTURES/broken_pages.tif"
