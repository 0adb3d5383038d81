# The drop and Load List leave the same windows and texts.
diff loaded.txt dropped.txt
# The new list: tag V on the entry not yet shown, as New List sets it.
[ "$(tail -n +4 made.txt | tr -d '\r')" = "$(printf '    walk/e.jpg\n    walk/d.pcx\n+   walk/a.bmp')" ]
