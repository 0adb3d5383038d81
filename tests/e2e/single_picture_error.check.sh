read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
count error.png "$L" "$T" "$R" "$B" FF0000 40
count error.png "$L" "$T" "$R" "$B" 00C800 0 0
