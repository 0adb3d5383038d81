read -r L T R B <<< "$(geometry fit.txt TAVIRO_QX_VIEW)"
[ "$(outer fit.txt TAVIRO_QX_VIEW)" = "$L $T $R $B" ]
cw=$((R - L)); ch=$((B - T))
# 4:3 into the default view, which is wider: the height is filled.
fh=$ch; fw=$(((1600 * ch + 600) / 1200)); x=$((L + (cw - fw) / 2))
convert palette.bmp colours.png
inpalette fit.png "$x" "$T" $((x + fw)) "$B" colours.png
convert palette.bmp -filter box -resize "${fw}x${fh}!" reference.png
matches fit.png "$x" "$T" reference.png 3 16 0.01
