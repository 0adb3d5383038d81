read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
[ "$(geometry windows.txt TAVIRO_QX_VIEW)" = "$(outer windows.txt TAVIRO_QX_VIEW)" ]
cw=$((R - L)); ch=$((B - T))
x=$((L + (cw - 100) / 2)); y=$((T + (ch - 80) / 2))
rect picture.png "$x" "$y" $((x + 100)) $((y + 80)) 00C800
count picture.png "$L" "$T" "$R" "$B" 00C800 8000 8000
# The rest of the view is the background colour (1, 0, 0).
rect picture.png "$L" "$T" "$R" "$y" 010000
rect picture.png "$L" $((y + 80)) "$R" "$B" 010000
rect picture.png "$L" "$y" "$x" $((y + 80)) 010000
