# A window wide enough for the colours and the page side by side in pane 1.
printf '[WINDOW]\r\nX=0\r\nY=0\r\nW=1400\r\nH=700\r\n' > "$CONFIG/TAVIRO.INI"
