# Sourced by the Fit to Window scripts: huge.bmp, a 4000 x 3000 picture of two crossed ramps
# with a block of one-pixel stripes, a block of two-pixel checks and a yellow disc, so that only
# averaging shows the blocks as even grey; and the placement that makes the view 800 x 600.
convert -size 4000x3000 gradient:'rgb(255,0,0)-rgb(0,0,255)' \
  \( -size 3000x4000 gradient:'rgb(0,0,0)-rgb(0,255,0)' -rotate 90 \) -compose plus -composite \
  \( -size 2x1 xc:black -fill white -draw 'point 1,0' -write mpr:stripe +delete \) \
  \( -size 4x4 xc:black -fill white -draw 'rectangle 2,0 3,1' -draw 'rectangle 0,2 1,3' \
     -write mpr:check +delete \) \
  \( -size 1000x500 tile:mpr:stripe \) -compose over -geometry +500+500 -composite \
  \( -size 1000x500 tile:mpr:check \) -geometry +2000+1500 -composite \
  -fill 'rgb(255,255,0)' -draw 'circle 3000,800 3000,1300' -type TrueColor BMP3:huge.bmp
