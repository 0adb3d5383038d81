convert -size 1x5000 xc:'rgb(255,255,0)' -type TrueColor BMP3:tall.bmp
convert -size 5000x1 xc:'rgb(255,255,0)' -type TrueColor BMP3:flat.bmp
