read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
# The picture is centred in the view.
X=$((L + (R - L - 120) / 2))
Y=$((T + (B - T - 80) / 2))
rect checker.png $((X + 50)) $((Y + 30)) $((X + 70)) $((Y + 50)) FF0000
rect checker.png $((X + 1)) $((Y + 1)) $((X + 6)) $((Y + 6)) CCCCCC
rect checker.png $((X + 9)) $((Y + 1)) $((X + 14)) $((Y + 6)) 999999
rect checker.png $((X + 1)) $((Y + 9)) $((X + 6)) $((Y + 14)) 999999
rect checker.png $((X + 9)) $((Y + 9)) $((X + 14)) $((Y + 14)) CCCCCC
