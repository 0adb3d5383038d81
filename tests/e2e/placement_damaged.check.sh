read -r left top right bottom < <(outer placement.txt TAVIRO_QX)
# (a failed test in a list of && would not stop the check)
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1024 ] && [ "$bottom" -le 768 ] ||
  { echo "the main window is not on the screen: $left $top $right $bottom"; exit 1; }
ini "X=$left"
ini "Y=$top"
ini "W=$((right - left))"
ini "H=$((bottom - top))"
