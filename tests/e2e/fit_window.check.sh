read -r L T R B <<< "$(geometry fit.txt TAVIRO_QX_VIEW)"
[ "$L $T $R $B" = "4 64 804 664" ]
# Without scroll bars the client area is the whole view.
[ "$(outer fit.txt TAVIRO_QX_VIEW)" = "$L $T $R $B" ]
# Before: the picture at its own size, with both bars.
[ "$(geometry before.txt TAVIRO_QX_VIEW)" = "4 64 788 648" ]
convert huge.bmp -filter box -resize 800x600\! reference.png
matches fit.png "$L" "$T" reference.png 0.5 2 0.001
ini "FITWINDOW=1"

# A second start reads the option: the picture comes up fitted; Ctrl+T turns it off again.
cat > restart.tvs <<'SCRIPT'
dump restart.txt
screenshot restart.png
key ctrl+t
dump off.txt
close "Taviro V1.0"
SCRIPT
TAVIRO_DRIVER=headless TAVIRO_SCRIPT=restart.tvs timeout 120 "$taviro" huge.bmp
[ "$(geometry restart.txt TAVIRO_QX_VIEW)" = "$L $T $R $B" ]
shifted fit.png restart.png "$L" "$T" "$R" "$B" 0 0
[ "$(geometry off.txt TAVIRO_QX_VIEW)" = "4 64 788 648" ]
ini "FITWINDOW=0"
rm -f huge.bmp
