read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
x=$((L + (R - L - 100) / 2)); y=$((T + (B - T - 80) / 2))
# (0, 200, 0) is no static colour: only a realised palette shows it exactly.
rect shown.png "$x" "$y" $((x + 100)) $((y + 80)) 00C800
rect activated.png "$x" "$y" $((x + 100)) $((y + 80)) 00C800
