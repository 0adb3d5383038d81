# Main window: a thick frame of 4 pixels, the 16 x 16 icon one pixel into the caption, drawn
# from icon 900 (its sky is cyan), and no face-coloured box of an older caption's menu button.
read -r left top right bottom < <(outer main.txt TAVIRO_QX)
count main.png $((left + 5)) $((top + 4)) $((left + 21)) $((top + 20)) 00FFFF 20
count main.png $((left + 5)) $((top + 4)) $((left + 21)) $((top + 20)) FFFF00 1
grep -q '^menu: "&Restore"' sysmenu.txt
# About box: a dialog frame of 3 pixels; caption colour and the title's white begin at the
# left, no icon, no face-coloured box.
read -r left top right bottom < <(outer about.txt '#32770')
count about.png $((left + 3)) $((top + 3)) $((left + 19)) $((top + 20)) C0C0C0 0 0
count about.png $((left + 3)) $((top + 3)) $((left + 19)) $((top + 20)) 00FFFF 0 0
count about.png $((left + 5)) $((top + 3)) $((left + 9)) $((top + 20)) FFFFFF 1
