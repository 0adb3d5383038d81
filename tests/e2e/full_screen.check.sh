line() {  # line DUMP CLASS: the first line of that class, without its text
  grep -m1 "class=\"$2\"" "$1" | sed -E 's/ text="[^"]*"//'
}
# In full screen the main window and its client area are the screen: no caption, frame or menu
# bar; the view covers it all, the bars are hidden.
[ "$(outer full.txt TAVIRO_QX)" = "0 0 1024 768" ]
[ "$(geometry full.txt TAVIRO_QX)" = "0 0 1024 768" ]
[ "$(outer full.txt TAVIRO_QX_VIEW)" = "0 0 1024 768" ]
[ "$(geometry full.txt TAVIRO_QX_VIEW)" = "0 0 1024 768" ]
line full.txt TAVIRO_QX_VIEW | grep -q ' focus'
line full.txt TAVIRO_QX_SB | grep -q ' hidden '
line full.txt TAVIRO_QX_TOOL | grep -q ' hidden '
# The picture in the middle of the screen, on the view's background up to the screen's edges.
rect full.png 462 344 562 424 00C800
rect full.png 0 0 1024 344 010000
rect full.png 0 424 1024 768 010000
rect full.png 0 344 462 424 010000
rect full.png 562 344 1024 424 010000
# The wheel scrolls a picture larger than the screen by 48 pixels.
shifted big0.png big1.png 0 0 1008 704 0 48
# Back: every window where it was, the bars shown again.
for class in TAVIRO_QX TAVIRO_QX_VIEW TAVIRO_QX_SB TAVIRO_QX_TOOL; do
  [ "$(line back.txt "$class" | sed 's/ focus//')" = "$(line window.txt "$class" | sed 's/ focus//')" ]
done
[ "$(outer full_maximised.txt TAVIRO_QX)" = "0 0 1024 768" ]
[ "$(geometry full_maximised.txt TAVIRO_QX_VIEW)" = "0 0 1024 768" ]
for class in TAVIRO_QX TAVIRO_QX_VIEW TAVIRO_QX_SB TAVIRO_QX_TOOL; do
  [ "$(line back_maximised.txt "$class")" = "$(line maximised.txt "$class")" ]
done
# Closed in full screen: the placement written is the window's own.
ini "X=30"
ini "Y=40"
ini "W=808"
ini "H=600"
