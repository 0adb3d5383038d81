read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
# The view fills the main window's client area below the tool bar (24 pixels) and above the
# status bar (16), less the scroll bars (16).
read -r CL CT CR CB <<< "$(geometry windows.txt TAVIRO_QX)"
[ "$L $T $R $B" = "$CL $((CT + 24)) $((CR - 16)) $((CB - 32))" ]
ch=$((B - T))
# Column 0 of the picture tells the row at the view's top edge.
pixel s0.png "$L" "$T" 000000
pixel s1.png "$L" "$T" 010000
shifted s0.png s1.png "$L" "$T" "$R" $((B - 1)) 0 1
# The last 10 rows of the picture at the bottom edge, its last 10 columns at the right edge.
rect s2.png "$L" $((B - 10)) $((R - 20)) "$B" FF00FF
count s2.png "$L" $((B - 11)) "$R" $((B - 10)) FF00FF 0 0
rect s3.png $((R - 10)) "$T" "$R" $((B - 10)) 00FFFF
rect s3.png "$L" $((B - 10)) $((R - 10)) "$B" FF00FF
count s3.png $((R - 11)) "$T" $((R - 10)) "$B" 00FFFF 0 0
# A page up from the bottom: the top row is 1200 - ch - ch; picture column 1480 is at
# view x = 1480 - (1500 - cw).
cw=$((R - L))
top=$((1200 - 2 * ch))
x=$((L + 1480 - (1500 - cw)))
pixel s4.png "$x" "$T" "$(printf '%02X%02X00' $((top % 256)) $((top / 256)))"
shifted s4.png s5.png $((L + 1)) "$T" "$R" "$B" -1 0
