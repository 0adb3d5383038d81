# Three dumps: the system menu opened by Alt+Space, then by a click on the box, then none,
# since a second click on the box closed it again.
menus=$(awk '/^menu:/ { seen = 1 } /^cursor:/ { printf "%d", seen; seen = 0 }' sysmenu.txt)
[ "$menus" = 110 ]
# The items the window's state decides, in the system's order; a system may add its own (Move
# and Size on Windows, one more under Wine).
grep -qE '^menu: "&Restore" grey( "[^"]*" enabled)* "Mi&nimize" enabled "Ma&ximize" enabled "&Close\\tAlt\+F4" enabled' sysmenu.txt
