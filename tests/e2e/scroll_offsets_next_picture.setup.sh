# Two lists: big.bmp then a smaller picture that still needs both bars (900x600 blue with a
# 10x10 yellow square in its bottom-right corner), and big.bmp twice.
mkdir -p smaller same
cp big.bmp smaller/a.bmp
convert -size 900x600 xc:'rgb(0,0,255)' -fill 'rgb(255,255,0)' -draw 'rectangle 890,590 899,599' \
  -type TrueColor BMP3:smaller/b.bmp
cp big.bmp same/a.bmp
cp big.bmp same/b.bmp
