for n in 10 2 1 20; do cp walk/a.bmp "walk/p$n.bmp"; done
listfile order.txt "  + $PICTURES/walk/p10.bmp|ten" "    $PICTURES/walk/p2.bmp" " +  $PICTURES/walk/p1.bmp|one" "    $PICTURES/walk/p20.bmp"
