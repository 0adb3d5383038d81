# Four entries; the filter selects tag 1 (OR mode). The "x" of the third entry counts as set.
listfile walk/tags.txt '+   walk/a.bmp|one' ' +  walk/b.bmp' ' x  walk/c.gif' '   +walk/d.pcx'
printf '[OPTIONS]\nFILTER1=1\n' > "$CONFIG/TAVIRO.INI"
