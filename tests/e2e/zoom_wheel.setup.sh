height=684
[ "$wine" = 1 ] && height=686
printf '[WINDOW]\r\nX=0\r\nY=0\r\nW=808\r\nH=%d\r\n' "$height" > "$CONFIG/TAVIRO.INI"
