read -r L T R B <<< "$(geometry w0.txt TAVIRO_QX_VIEW)"
# The picture's pixels around the pointer at 100 % are the ones under it at 150 %: a zoom about
# the view's centre would show pixels 100 further right and down there (a difference of 17 in
# red and 21 in green).
convert w0.png -crop 5x5+$((L + 98))+$((T + 98)) +repage around.png
matches w1.png $((L + 98)) $((T + 98)) around.png 1.5 3 0
# Back at 100 %: the first place exactly.
shifted w0.png w2.png "$L" "$T" "$R" "$B" 0 0
# The drag moved the picture 100 left and 50 up with the pointer.
shifted w2.png p1.png "$L" "$T" $((R - 100)) $((B - 50)) 100 50
grep -q "^cursor: hand" p1.txt
