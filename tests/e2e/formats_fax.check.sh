read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
# The picture is centred in the view.
X=$((L + (R - L - 400) / 2))
Y=$((T + (B - T - 300) / 2))
rect fax.png $((X + 55)) $((Y + 55)) $((X + 145)) $((Y + 245)) 000000
rect fax.png $((X + 160)) $((Y + 10)) $((X + 390)) $((Y + 290)) FFFFFF
