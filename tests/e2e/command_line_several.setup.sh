mkdir -p "with blanks"
cp walk/b.bmp "with blanks/b picture.bmp"
