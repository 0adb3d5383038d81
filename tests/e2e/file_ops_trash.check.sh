tr -d '\r' < trash.txt > trash.plain
[ "$(grep -c walk/ trash.plain)" = 3 ] && grep -qx "+   walk/b.bmp" trash.plain
grep -qx "+   $PICTURES/walk/d.pcx" trash.plain && grep -qx "+   $PICTURES/walk/e.jpg" trash.plain
[ ! -e walk/a.bmp ] && [ ! -e walk/c.gif ]
[ -s data/Trash/files/a.bmp ] && [ -s data/Trash/files/c.gif ]
for name in a.bmp c.gif; do
  info=data/Trash/info/$name.trashinfo
  [ "$(sed -n 1p "$info")" = "[Trash Info]" ]
  [ "$(sed -n 2p "$info")" = "Path=$PICTURES/walk/$name" ]
  sed -n 3p "$info" | grep -Eqx 'DeletionDate=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}'
done
