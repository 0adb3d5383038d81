# The program closed after the second save, and the list it kept has all five entries.
tr -d '\r' < kept.lst > kept.txt
[ "$(grep -c "$PICTURES/walk/" kept.txt)" = 5 ]
ini "SUBDIR=1"
