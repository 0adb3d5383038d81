# The main window large enough that its status bar lies clear of the help window (120,60 to
# 620,440), so a click there puts the help behind it.
printf '[WINDOW]\nX=0\nY=0\nW=760\nH=560\n' > "$CONFIG/TAVIRO.INI"
