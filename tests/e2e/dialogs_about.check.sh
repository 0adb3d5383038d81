# The name line names the system the program was built for only on Windows, and shows whole.
name="Taviro V1.0"
[ "$wine" = 1 ] && name="Taviro for Windows V1.0"
grep -q "id=401 .*text=\"$name\"" about.txt || grep -q "text=\"$name\".* id=401" about.txt ||
  { echo "the about box's name line is not \"$name\": $(grep 401 about.txt)"; exit 1; }
