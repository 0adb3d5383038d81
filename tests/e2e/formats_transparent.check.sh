read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
# The picture is centred in the view.
X=$((L + (R - L - 120) / 2))
Y=$((T + (B - T - 80) / 2))
rect transparent.png $((X + 50)) $((Y + 30)) $((X + 70)) $((Y + 50)) FF0000
rect transparent.png $((X + 2)) $((Y + 2)) $((X + 20)) $((Y + 20)) 010000
rect transparent.png $((X + 2)) $((Y + 72)) $((X + 118)) $((Y + 78)) 000080
