# fitted W H CW CH: the size and place ("W H LEFT TOP") of a W x H picture fitted into CW x CH.
fitted() {
  local w=$1 h=$2 cw=$3 ch=$4 fw fh
  if [ $((w * ch)) -ge $((h * cw)) ]; then fw=$cw; fh=$(((h * cw + w / 2) / w)); else
    fh=$ch; fw=$(((w * ch + h / 2) / h)); fi
  echo "$fw $fh $(((cw - fw) / 2)) $(((ch - fh) / 2))"
}
# strip SHOT X0 Y0 X1 Y1: the rect, when it is not empty, is the background colour.
strip() {
  if [ "$2" -lt "$4" ] && [ "$3" -lt "$5" ]; then rect "$@" 010000; fi
}
# check_fit SHOT DUMP W H: the fitted picture fills its place, the background the rest.
check_fit() {
  local shot=$1 dump=$2 w=$3 h=$4 L T R B fw fh x y
  read -r L T R B <<< "$(geometry "$dump" TAVIRO_QX_VIEW)"
  [ "$(outer "$dump" TAVIRO_QX_VIEW)" = "$L $T $R $B" ]  # no scroll bars
  read -r fw fh x y <<< "$(fitted "$w" "$h" $((R - L)) $((B - T)))"
  [ "$fw" = $((R - L)) ] || [ "$fh" = $((B - T)) ]  # the whole width or height
  x=$((L + x)); y=$((T + y))
  # The picture's last column is cyan, its last row magenta, as in big.bmp and wide.bmp's
  # yellow everywhere: both end exactly there.
  if [ "$w" = 1500 ] && [ "$h" = 1200 ]; then
    pixel "$shot" $((x + fw - 1)) $((y + fh / 2)) 00FFFF
    pixel "$shot" $((x + fw / 2)) $((y + fh - 1)) FF00FF
  else
    rect "$shot" "$x" "$y" $((x + fw)) $((y + fh)) FFFF00
  fi
  strip "$shot" "$L" "$T" "$R" "$y"
  strip "$shot" "$L" $((y + fh)) "$R" "$B"
  strip "$shot" "$L" "$y" "$x" $((y + fh))
  strip "$shot" $((x + fw)) "$y" "$R" $((y + fh))
}
read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
cw=$((R - L)); ch=$((B - T))
# Smaller than the view: its own size, centred.
x=$((L + (cw - 100) / 2)); y=$((T + (ch - 80) / 2))
rect small.png "$x" "$y" $((x + 100)) $((y + 80)) 00C800
count small.png "$L" "$T" "$R" "$B" 00C800 8000 8000
check_fit wide.png windows.txt 1500 60
check_fit big.png windows.txt 1500 1200
check_fit max.png max.txt 1500 1200
[ "$(geometry max.txt TAVIRO_QX_VIEW)" != "$L $T $R $B" ]
grep -q 'class="TAVIRO_QX_SB" id=0 text="a_picture_whose_name_takes_the_whole_first_pane' long.txt
! grep 'class="TAVIRO_QX_SB"' long.txt | grep -q '%)'
grep 'class="TAVIRO_QX_SB"' max.txt | grep -q ' (58%)'
