# The saved list is the searched one: five entries, none from a refused drop's two.
[ "$(tail -n +4 kept.txt | wc -l)" = 5 ]
grep -q 'walk/e.jpg' kept.txt
