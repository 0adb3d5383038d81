# A list with tags and comments, and an export without the header: its first four characters
# serve as tags when it is loaded anyway.
listfile walk/saved.txt '+ + walk/a.bmp|first one' '    walk/b.bmp' ' +  walk/c.gif|third'
printf '%s\r\n' 'copy walk/a.bmp x' 'copy walk/b.bmp x' ';comment' 'copy walk/c.gif x' > walk/plain.txt
