read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
rect missing.png "$L" "$T" "$((R - 1))" "$((B - 1))" 000000
