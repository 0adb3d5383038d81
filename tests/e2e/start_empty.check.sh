read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
rect empty.png "$L" "$T" "$R" "$B" 000000
# No scroll bars: the client area is the whole view.
[ "$(geometry windows.txt TAVIRO_QX_VIEW)" = "$(outer windows.txt TAVIRO_QX_VIEW)" ]
# The navigation glyphs are the grey variant: no black pixel, grey ones in the middle.
read -r TL TT TR TB <<< "$(geometry windows.txt TAVIRO_QX_TOOL)"
for k in 0 1 2 3; do
  x=$((TL + 20 * k + 2)); y=$((TT + 3))
  count empty.png "$x" "$y" $((x + 16)) $((y + 16)) 000000 0 0
  count empty.png "$x" "$y" $((x + 16)) $((y + 16)) 808080 10
done
# List commands grey, the others enabled.
for item in '&Save List' 'Save List &As..' '&Export List...'; do
  grep -F "\"$item\" grey" file_menu.txt >/dev/null
done
for item in '&New List..' '&Load List..' '&Options..' '&Quit'; do
  grep -F "\"$item\" enabled" file_menu.txt >/dev/null
done
grep -F 'Tool &Dialog" grey' view_menu.txt >/dev/null
grep -F 'First Picture' view_menu.txt | grep -F grey >/dev/null
grep -F '"&Single Picture.." enabled' view_menu.txt >/dev/null
