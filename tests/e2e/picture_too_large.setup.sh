bash "$folder/make_declared_size_pictures.sh" "$PICTURES"
listfile huge.lst "    $PICTURES/small.bmp" "    $PICTURES/huge.pcx" "    $PICTURES/huge.gif" \
  "    $PICTURES/small.bmp"
