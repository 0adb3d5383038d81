# The picture (green 100x80) is on show in the middle of the view.
read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
centre quoted.png "$L" "$T" "$((R - 1))" "$((B - 1))" 00c800 "$(((L + R) / 2))" "$(((T + B) / 2))" 2
