listfile one.txt "    $PICTURES/walk/a.bmp" "    $PICTURES/walk/b.bmp" "    $PICTURES/walk/c.gif"
listfile two.txt "    $PICTURES/walk/c.gif" "    $PICTURES/walk/d.pcx" "    $PICTURES/walk/e.jpg"
# As the last run left it: two.txt on show at its third entry, a list since deleted between.
# The paths as the program names them (Windows' separator under Wine).
recent=$script_pictures
[ "$wine" = 1 ] && recent=${recent//\//\\}
sep=/
[ "$wine" = 1 ] && sep='\'
mkdir -p "$CONFIG"
printf '[OPTIONS]\r\nOPENLAST=1\r\n[RECENT]\r\nLIST1=%s\r\nLIST2=%s\r\nLIST3=%s\r\nENTRY=2\r\n' \
  "$recent${sep}two.txt" "$recent${sep}gone.txt" "$recent${sep}one.txt" > "$CONFIG/TAVIRO.INI"
# The second start, after this run: the list it left on show opens at its entry.
cat > second.tvs <<'TVS'
expect "Taviro V1.0"/class:TAVIRO_QX_SB contains "\t2 of 3\tone.txt"
key alt+f
dump second_menu.txt
key escape
key escape
TVS
