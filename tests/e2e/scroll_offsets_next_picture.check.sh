read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
# The view fills the main window's client area below the tool bar (24 pixels) and above the
# status bar (16), less the scroll bars (16).
read -r CL CT CR CB <<< "$(geometry windows.txt TAVIRO_QX)"
[ "$L $T $R $B" = "$CL $((CT + 24)) $((CR - 16)) $((CB - 32))" ]
# The second big.bmp, and the next big.bmp after it: the last 10 rows at the bottom edge, the
# last 10 columns at the right.
for shot in same.png kept.png; do
  rect "$shot" "$L" $((B - 10)) $((R - 20)) "$B" FF00FF
  rect "$shot" $((R - 10)) "$T" "$R" $((B - 10)) 00FFFF
done
# Only the smaller picture is on show, its yellow corner at the view's bottom-right corner.
rect smaller.png $((R - 10)) $((B - 10)) "$R" "$B" FFFF00
rect smaller.png "$L" "$T" "$R" $((B - 10)) 0000FF
rect smaller.png "$L" $((B - 10)) $((R - 10)) "$B" 0000FF
