# other.lst was let go with No; the dropped list holds neither comment nor tag of the lists
# before it.
cmp other.lst other.orig
[ "$(tail -n +4 after.lst | tr -d '\r' | tr '\\' /)" = "$(printf '    walk/e.jpg\n    walk/d.pcx')" ]
