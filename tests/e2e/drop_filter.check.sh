# The picture and the folder's GIFs, with dropdir/y.bmp left to the pattern; saved beside them.
[ "$(tail -n +4 walk/dropped.lst | tr -d '\r' | tr '\\' /)" = "$(printf '    walk/a.bmp\n+   dropdir/x.gif\n+   dropdir/sub/z.gif')" ]
