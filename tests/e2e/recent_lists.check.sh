# Above Quit, the latest first, numbered with their access keys.
grep -qF '"&Options.." enabled "&1 ' menu.txt
grep -qF 'two.txt" enabled "&2 ' menu.txt
grep -qF 'gone.txt" enabled "&3 ' menu.txt
grep -qF 'one.txt" enabled "&Quit" enabled' menu.txt
grep -qF 'two.txt" enabled "&2 ' menu_after.txt
grep -qF 'one.txt" enabled "&Quit" enabled' menu_after.txt
! grep -q "gone.txt" menu_after.txt
ini "LIST1=$recent${sep}one.txt"
ini "LIST2=$recent${sep}two.txt"
ini "LIST3="
ini "ENTRY=1"
if [ "$wine" != 1 ]; then
  TAVIRO_DRIVER=headless TAVIRO_SCRIPT="$PICTURES/second.tvs" timeout 60 "$taviro"
  grep -qF 'one.txt" enabled "&2 ' second_menu.txt
  grep -qF 'two.txt" enabled "&Quit" enabled' second_menu.txt
fi
