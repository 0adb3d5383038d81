cmp long.lst long.orig
