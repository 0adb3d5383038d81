# The drop and Load List leave the same windows and texts.
diff loaded.txt dropped.txt
# The new list: tag V on the entry not yet shown, as New List sets it. Save As started in the
# dropped files' folder.
[ "$(tail -n +4 walk/made.txt | tr -d '\r')" = "$(printf '    walk/e.jpg\n    walk/d.pcx\n+   walk/a.bmp')" ]
