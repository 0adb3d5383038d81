# Two of three walk/ pictures with tag 2, the filter on tag 2; the home trash lies in the test's
# own folder.
printf '[OPTIONS]\r\nFILTER0=0\r\nFILTER1=0\r\nFILTER2=1\r\nFILTER3=0\r\nORTAGS=0\r\n' > "$CONFIG/TAVIRO.INI"
listfile trash.txt "+ + walk/a.bmp" "+   walk/b.bmp" "+ + walk/c.gif|a comment"
