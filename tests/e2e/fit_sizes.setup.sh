# A name that leaves no room in pane 0 for the scale after it.
cp big.bmp a_picture_whose_name_takes_the_whole_first_pane_of_the_status_bar.bmp
