read -r L T R B <<< "$(geometry fit.txt TAVIRO_QX_VIEW)"
read -r CL CT CR CB <<< "$(geometry fit.txt TAVIRO_QX)"
# The view: the client area below the tool bar (24) and above the status bar (16), 800 x 600.
[ "$L $T $R $B" = "$CL $((CT + 24)) $CR $((CB - 16))" ]
[ "$((R - L)) $((B - T))" = "800 600" ]
# Without scroll bars the client area is the whole view.
[ "$(outer fit.txt TAVIRO_QX_VIEW)" = "$L $T $R $B" ]
# Before: the picture at its own size, with both bars.
[ "$(geometry before.txt TAVIRO_QX_VIEW)" = "$L $T $((R - 16)) $((B - 16))" ]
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
rerun restart.tvs huge.bmp
[ "$(geometry restart.txt TAVIRO_QX_VIEW)" = "$L $T $R $B" ]
shifted fit.png restart.png "$L" "$T" "$R" "$B" 0 0
[ "$(geometry off.txt TAVIRO_QX_VIEW)" = "$L $T $((R - 16)) $((B - 16))" ]
ini "FITWINDOW=0"
rm -f huge.bmp
