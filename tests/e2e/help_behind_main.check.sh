# The middle of the help's view is the main window's (black view) while the help is behind, and
# the help's white page once it is back in front.
read -r L T R B <<< "$(geometry windows.txt TAVIRO_HELPVIEW)"
x=$(((L + R) / 2)) y=$(((T + B) / 2))
count behind.png "$((x - 20))" "$((y - 20))" "$((x + 20))" "$((y + 20))" FFFFFF 0 40
count front.png "$((x - 20))" "$((y - 20))" "$((x + 20))" "$((y + 20))" FFFFFF 1200
