read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
count shot.png "$L" "$T" "$R" "$B" FF0000 0 0
