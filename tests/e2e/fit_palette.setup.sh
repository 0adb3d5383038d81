# A 1600 x 1200 picture of 8 bits with 200 colours: on a 256-colour display it keeps its
# palette, and all 200 colours get entries of their own in the system palette.
convert -size 1600x1200 gradient:'rgb(255,255,0)-rgb(0,0,160)' \
  \( -size 1200x1600 gradient:'rgb(0,0,0)-rgb(255,0,0)' -rotate 90 \) -compose plus -composite \
  +dither -colors 200 -type Palette -compress None BMP3:palette.bmp
