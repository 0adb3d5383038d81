# Cancel and No left one.lst as it was; Yes wrote two.lst with its comment, the searched list and
# the dropped one (both entries shown, so tag V cleared).
cmp one.lst one.orig
entries() { tail -n +4 "$1" | tr -d '\r' | tr '\\' / | sed -E 's#^(....).*(walk/[a-z.]+)(\|.*)?$#\1\2\3#'; }
[ "$(entries two.lst)" = "$(printf '+   walk/c.gif|typed\n+   walk/d.pcx')" ]
[ "$(entries made.lst)" = "$(printf '+   walk/a.bmp\n+   walk/b.bmp\n+   walk/c.gif\n+   walk/d.pcx\n+   walk/e.jpg')" ]
[ "$(entries dropped.lst)" = "$(printf '    walk/a.bmp\n    walk/b.bmp')" ]
