# A photo-like PNG cut in the middle of its pixel data.
convert -size 200x150 plasma:fractal -seed 7 -type TrueColor PNG24:full.png
head -c $(($(stat -c %s full.png) / 2)) full.png > cut.png
