read -r left top right bottom < <(outer placement.txt TAVIRO_QX)
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1024 ] && [ "$bottom" -le 768 ]
ini "X=$left"
ini "Y=$top"
ini "W=$((right - left))"
ini "H=$((bottom - top))"
