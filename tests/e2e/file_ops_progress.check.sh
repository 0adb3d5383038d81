mkdir -p out  # made by the first copy; none when Cancel came before it
copied=$(ls out | wc -l)
# Cancel stopped the work (how many were done first depends on when the click came).
[ "$copied" -lt 1000 ]
[ -z "$(ls -A out | grep taviro-part)" ]
for f in out/*; do [ -e "$f" ] || continue; cmp "$f" "many/${f#out/}"; done
