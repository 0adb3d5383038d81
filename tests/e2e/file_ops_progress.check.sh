copied=$(ls out | wc -l)
[ "$copied" -gt 0 ] && [ "$copied" -lt 1000 ]
[ -z "$(ls -A out | grep taviro-part)" ]
for f in out/*; do cmp "$f" "many/${f#out/}"; done
