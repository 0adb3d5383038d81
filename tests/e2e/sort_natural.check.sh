tr -d '\r' < order.txt | grep -v '^;' > sorted.txt
printf '%s\n' " +  $PICTURES/walk/p1.bmp|one" "    $PICTURES/walk/p2.bmp" \
  "  + $PICTURES/walk/p10.bmp|ten" "    $PICTURES/walk/p20.bmp" > want.txt
diff want.txt sorted.txt
