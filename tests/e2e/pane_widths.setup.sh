# A main window whose client area, and so the status bar, is 602 pixels wide.
printf '[WINDOW]\nX=0\nY=0\nW=610\nH=400\n' > "$CONFIG/TAVIRO.INI"
