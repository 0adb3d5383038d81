listfile one.lst '+   walk/a.bmp' '+   walk/b.bmp'
listfile two.lst '+   walk/c.gif' '+   walk/d.pcx'
cp one.lst one.orig
