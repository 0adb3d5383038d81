# Entry 5 lost tag 2 and gained tag 3; the others are unchanged.
sed -n 8p walk/twelve.txt | grep -qx '   +walk/e.jpg.'
[ "$(grep -c '^    walk' walk/twelve.txt)" = 11 ]
