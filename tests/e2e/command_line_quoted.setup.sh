mkdir -p "with blanks"
cp small.bmp "with blanks/a picture.bmp"
