listfile three.txt '    walk/a.bmp' '    walk/b.bmp|second' '    walk/c.gif'
