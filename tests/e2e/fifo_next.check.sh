read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
count pipe.png "$L" "$T" "$R" "$B" FF0000 40
count next.png "$L" "$T" "$R" "$B" FF0000 0 0
