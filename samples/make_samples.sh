#!/bin/sh
# Makes the sample pictures of this folder: every format, several depths, one picture larger than
# the window, one interlaced GIF and GEM IMG files of one and four planes. Needs ImageMagick and
# a C++ compiler. Usage: samples/make_samples.sh [OUTDIR] (default: samples/pictures).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/pictures}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A warm sky with a sun and a dark hill: 24 bits.
convert -size 320x240 gradient:'#ff9030-#402080' \
  -fill '#ffe060' -draw 'circle 220,150 220,110' \
  -fill '#203010' -draw 'ellipse 100,260 220,90 0,360' \
  -type TrueColor BMP3:"$out/sunset.bmp"
# A hue wheel in 256 colours: 8 bits with a palette.
convert -size 200x200 radial-gradient:white-'#0040c0' \
  -fill '#c02020' -draw 'polygon 100,10 190,170 10,170' \
  -fill '#20c040' -draw 'circle 100,115 100,75' \
  -dither None -colors 256 -type Palette -compress None BMP3:"$out/wheel8.bmp"
# Sixteen colour bands: 4 bits.
convert -size 256x64 xc: -sparse-color barycentric '0,0 red 255,0 blue 128,63 yellow' \
  -dither None -colors 16 -type Palette -compress None BMP3:"$out/bands4.bmp"
# A checker board: 1 bit.
convert -size 128x96 pattern:checkerboard -monochrome -type Bilevel BMP3:"$out/checker1.bmp"

# PCX: 256 colours in one plane, and true colour in three planes.
convert -size 240x180 gradient:'#006060-#e0e0a0' \
  -fill '#a03000' -draw 'rectangle 40,40 200,140' -fill '#f0f0f0' -draw 'circle 120,90 120,60' \
  -dither None -colors 256 -type Palette "$out/frame8.pcx"
convert -size 240x180 gradient:'#2040ff-#ff4020' -rotate 90 \
  -fill none -stroke '#ffffff' -strokewidth 6 -draw 'circle 90,120 90,40' \
  -type TrueColor "$out/rainbow24.pcx"

# GIF: one plain, one interlaced.
convert -size 200x150 gradient:'#000040-#60c0ff' \
  -fill '#ffffff' -draw 'circle 60,50 60,30' -draw 'circle 150,90 150,80' \
  -dither None -colors 64 "$out/bubbles.gif"
convert -size 300x200 xc:'#e8e0c0' -fill '#803010' \
  -draw 'rectangle 0,0 300,20' -draw 'rectangle 0,60 300,80' -draw 'rectangle 0,120 300,140' \
  -fill '#104080' -draw 'circle 150,100 150,40' \
  -interlace GIF -dither None -colors 32 "$out/interlaced.gif"

# JPEG larger than the window.
convert -size 1600x1200 gradient:'#103050-#f0c080' \
  -fill '#f8f0e0' -draw 'circle 1200,300 1200,180' \
  -fill '#204020' -draw 'polygon 0,1200 500,600 900,1000 1300,700 1600,1000 1600,1200' \
  -quality 85 "$out/mountains.jpg"
# A small one in grey.
convert -size 160x120 radial-gradient:white-black -colorspace Gray -quality 90 "$out/grey.jpg"

# GEM IMG, written by our own encoder.
c++ -O1 -I"$here/.." -o "$tmp/make_img" "$here/make_img.cpp" "$here/../tests/support/img_encoder.cpp"
"$tmp/make_img" 4 256 160 "$out/rings4.img"
"$tmp/make_img" 1 200 100 "$out/rings1.img"
