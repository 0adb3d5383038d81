#!/usr/bin/env bash
# Makes the pictures the end-to-end scripts open: make_pictures.sh DIR. Each one is small and
# generated here with ImageMagick, so that no picture file is kept in the repository.
set -euo pipefail
dir=$1
mkdir -p "$dir.tmp"
cd "$dir.tmp"
im() { convert "$@"; }

# Solid colours, so that screenshots can be checked pixel by pixel.
im -size 100x80 xc:'rgb(0,200,0)' -type TrueColor BMP3:small.bmp
im -size 100x80 xc:'rgb(0,0,255)' -type TrueColor BMP3:blue.bmp
# The sizes the status bar reports.
im -size 640x480 gradient:'rgb(255,0,0)-rgb(0,0,255)' -type TrueColor BMP3:photo.bmp
im -size 640x480 gradient:'rgb(255,255,0)-rgb(0,0,128)' -colors 200 -type Palette -compress None BMP3:pal8.bmp
im -size 640x480 pattern:checkerboard -monochrome -type Bilevel BMP3:mono.bmp
im -size 640x480 gradient:'rgb(255,255,0)-rgb(0,128,255)' -quality 90 photo.jpg
# Larger than the view, for scrolling: a left-to-right ramp and a top-to-bottom ramp in one;
# columns 0-3 and 1480-1483 tell their row y by their colour (y % 256, y / 256, 0), the last 10
# rows are magenta and the last 10 columns above them cyan.
im -size 4x1200 xc:black -channel R -fx '(j%256)/255' -channel G -fx 'floor(j/256)/255' \
  +channel -type TrueColor BMP3:strip.bmp
im -size 1500x1200 gradient:'rgb(0,0,0)-rgb(0,255,0)' \( -size 1500x1200 gradient:'rgb(0,0,0)-rgb(255,0,0)' -rotate 90 \) \
  -compose plus -composite strip.bmp -compose over -geometry +0+0 -composite \
  strip.bmp -geometry +1480+0 -composite \
  -fill 'rgb(255,0,255)' -draw 'rectangle 0,1190 1499,1199' \
  -fill 'rgb(0,255,255)' -draw 'rectangle 1490,0 1499,1189' -type TrueColor BMP3:big.bmp
rm strip.bmp
im -size 1500x60 xc:'rgb(255,255,0)' -type TrueColor BMP3:wide.bmp
# PNG, TIFF and WebP: a red disc on a clear ground with a half-clear blue band, a fax page
# (Group 4) with a black block, and a phone photo stored on its side (EXIF orientation 6: the
# camera was turned a quarter clockwise), red in its left half and blue in its right.
im -size 120x80 xc:none -fill 'rgb(255,0,0)' -draw 'circle 60,40 60,15' \
  -fill 'rgba(0,0,255,0.5)' -draw 'rectangle 0,70 119,79' alpha.png
im -size 400x300 xc:white -fill black -draw 'rectangle 50,50 149,249' -monochrome \
  -compress Group4 fax.tif
im alpha.png -define webp:lossless=true alpha.webp
im -size 100x60 xc:'rgb(255,0,0)' -size 100x60 xc:'rgb(0,0,255)' +append rotated.ppm
python3 -c 'import sys
from PIL import Image
exif = Image.Exif()
exif[0x0112] = 6
Image.open("rotated.ppm").save("rotated.jpg", quality=100, subsampling=0, exif=exif.tobytes())'
rm rotated.ppm
# Three pages of three kinds in one TIFF: red 200x100, a fax page 120x90 whose left half is
# black, blue 80x160; and two green 60x40 pages of which the second's data is overwritten.
im -size 200x100 xc:'rgb(255,0,0)' -type TrueColor -compress LZW page1.tif
im -size 120x90 xc:white -fill black -draw 'rectangle 0,0 59,89' -monochrome -compress Group4 page2.tif
im -size 80x160 xc:'rgb(0,0,255)' -type TrueColor -compress Zip page3.tif
tiffcp page1.tif page2.tif page3.tif pages.tif
im -size 60x40 xc:'rgb(0,200,0)' -type TrueColor -compress LZW page1.tif
tiffcp page1.tif page1.tif broken_pages.tif
rm page1.tif page2.tif page3.tif
strip=$(tiffdump broken_pages.tif | sed -n 's/^StripOffsets (273) LONG (4) 1<\([0-9]*\)>$/\1/p' | sed -n 2p)
head -c 200 /dev/zero | tr '\0' '\377' | dd of=broken_pages.tif bs=1 seek="$strip" conv=notrunc status=none
# A reader failure (short data) and an extension that no format has.
head -c 200 photo.bmp > broken.bmp
echo "not a picture" > notes.xyz

# A directory of five small pictures of distinct sizes, for the lists.
mkdir -p walk
im -size 10x10 xc:'rgb(255,0,0)' -type TrueColor BMP3:walk/a.bmp
im -size 20x20 xc:'rgb(0,255,0)' -colors 16 -type Palette -compress None BMP3:walk/b.bmp
im -size 30x30 xc:'rgb(0,0,255)' walk/c.gif
im -size 40x40 xc:'rgb(255,255,0)' walk/d.pcx
im -size 50x50 xc:'rgb(0,255,255)' -quality 95 walk/e.jpg

cd ..
rm -rf "$dir"
mv "$dir.tmp" "$dir"
