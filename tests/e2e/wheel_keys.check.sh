read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
# The view fills the main window's client area below the tool bar (24 pixels) and above the
# status bar (16), less the scroll bars (16).
read -r CL CT CR CB <<< "$(geometry windows.txt TAVIRO_QX)"
[ "$L $T $R $B" = "$CL $((CT + 24)) $((CR - 16)) $((CB - 32))" ]
cw=$((R - L)); ch=$((B - T))
row() {  # the colour of picture columns 0-3 and 1480-1483 in row $1
  printf '%02X%02X00' $(($1 % 256)) $(($1 / 256))
}
pixel s0.png "$L" "$T" "$(row 0)"
pixel s1.png "$L" "$T" "$(row 48)"
shifted s0.png s1.png "$L" "$T" "$R" $((B - 48)) 0 48
pixel s2.png "$L" "$T" "$(row 144)"
pixel s3.png "$L" "$T" "$(row 96)"
# Shift with the wheel: 48 pixels to the right, the rows stay.
shifted s3.png s4.png "$L" "$T" $((R - 48)) "$B" 48 0
# Home: the picture's origin again.
shifted s0.png k0.png "$L" "$T" "$R" "$B" 0 0
pixel k1.png "$L" "$T" "$(row 48)"
pixel k2.png "$L" "$T" "$(row $((48 + ch)))"
# End: the last rows at the bottom edge, the last columns at the right edge.
rect k3.png "$L" $((B - 10)) $((R - 20)) "$B" FF00FF
rect k3.png $((R - 10)) "$T" "$R" $((B - 10)) 00FFFF
x=$((L + 1480 - (1500 - cw)))
pixel k3.png "$x" "$T" "$(row $((1200 - ch)))"
pixel k4.png "$x" "$T" "$(row $((1200 - ch - 48)))"
shifted k4.png k5.png $((L + 48)) "$T" "$R" "$B" -48 0
shifted k5.png k6.png "$L" "$T" "$R" $((B - 48)) 0 48
# Fitted: no scroll bars, and nothing moved.
[ "$(geometry fit.txt TAVIRO_QX_VIEW)" = "$(outer fit.txt TAVIRO_QX_VIEW)" ]
shifted f0.png f1.png "$L" "$T" "$R" "$B" 0 0
