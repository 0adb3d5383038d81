listfile first.lst '+   walk/a.bmp|first own' '+   walk/b.bmp'
listfile other.lst '+   walk/c.gif|own comment' '    walk/d.pcx'
cp other.lst other.orig
