# A placement that would overflow and one far off the screen: the window takes the default
# place, and the close stores where it really was.
printf '[WINDOW]\nX=2147483647\nY=-100000\nW=500\nH=400\n' > "$CONFIG/TAVIRO.INI"
