source "$folder/make_huge.sh"
# The frame takes 4 pixels a side and 40 above the client area; the view is the client area
# less 40 rows for the tool bar and the status bar. (Wine draws its menu bar with a font of its
# own, 2 pixels higher.)
height=684
[ "$wine" = 1 ] && height=686
printf '[WINDOW]\r\nX=0\r\nY=0\r\nW=808\r\nH=%d\r\n' "$height" > "$CONFIG/TAVIRO.INI"
