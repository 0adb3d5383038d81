read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
cx=$(((L + R) / 2)); cy=$(((T + B) / 2))
for shot in error.png error_again.png; do
  count "$shot" "$L" "$T" "$R" "$B" FF0000 40
  # Nothing red above the middle, and the text is centred horizontally.
  count "$shot" "$L" "$T" "$R" "$cy" FF0000 0 0
  centre "$shot" "$L" "$cy" "$R" $((cy + 24)) FF0000 "$cx" $((cy + 12)) 7
  # The text is no wider than a 24-pixel "ERROR" can be.
  count "$shot" "$L" "$T" $((cx - 60)) "$B" FF0000 0 0
  count "$shot" $((cx + 60)) "$T" "$R" "$B" FF0000 0 0
  # Everything else is black.
  count "$shot" "$L" "$T" "$R" "$B" 000000 $(((R - L) * (B - T) - 1500))
done
