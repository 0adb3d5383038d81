# A list of four walk/ pictures, two with tag 1, the filter on tag 1; keep/ takes the keepers.
mkdir -p keep
printf '[OPTIONS]\r\nFILTER0=0\r\nFILTER1=1\r\nFILTER2=0\r\nFILTER3=0\r\nORTAGS=0\r\n' > "$CONFIG/TAVIRO.INI"
listfile cull.txt "++  walk/a.bmp|first" "+   walk/b.bmp" "++  walk/c.gif" "+   walk/d.pcx"
