# The main window lies on the 1024 x 768 screen, and the settings keep where it was.
read -r l t r b <<< "$(outer windows.txt TAVIRO_QX)"
if ! [ "$l" -ge 0 ] || ! [ "$t" -ge 0 ] || ! [ "$r" -le 1024 ] || ! [ "$b" -le 768 ] ||
  ! [ $((r - l)) -ge 300 ] || ! [ $((b - t)) -ge 200 ]; then
  echo "the main window is not on the screen: $l $t $r $b"
  exit 1
fi
ini "X=$l"
ini "Y=$t"
ini "W=$((r - l))"
ini "H=$((b - t))"
