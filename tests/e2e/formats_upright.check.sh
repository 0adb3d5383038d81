read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
# JPEG gives the solid halves back as 254 of 255.
# The picture is centred in the view.
X=$((L + (R - L - 60) / 2))
Y=$((T + (B - T - 200) / 2))
count upright.png $((X + 5)) $((Y + 5)) $((X + 55)) $((Y + 90)) FE0000 4000
count upright.png $((X + 5)) $((Y + 110)) $((X + 55)) $((Y + 195)) 0000FE 4000
