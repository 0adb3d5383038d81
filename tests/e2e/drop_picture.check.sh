read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
shifted dropped.png chosen.png "$L" "$T" "$R" "$B" 0 0
shifted chosen.png after.png "$L" "$T" "$R" "$B" 0 0
