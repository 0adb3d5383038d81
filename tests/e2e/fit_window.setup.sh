source "$folder/make_huge.sh"
# The frame takes 4 pixels a side and 40 above the client area; the view is the client area
# less 40 rows for the tool bar and the status bar.
printf '[WINDOW]\nX=0\nY=0\nW=808\nH=684\n' > "$CONFIG/TAVIRO.INI"
