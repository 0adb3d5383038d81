# scale DUMP: the percentage pane 0 shows.
scale() { grep 'class="TAVIRO_QX_SB"' "$1" | sed -n 's/.*(\([0-9]*\)%).*/\1/p' | head -1; }
read -r L T R B <<< "$(geometry tall.txt TAVIRO_QX_VIEW)"
[ "$(scale tall.txt)" = $(((100 * (B - T) + 2500) / 5000)) ]
read -r L T R B <<< "$(geometry flat.txt TAVIRO_QX_VIEW)"
[ "$(scale flat.txt)" = $(((100 * (R - L) + 2500) / 5000)) ]
