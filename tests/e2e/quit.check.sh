ini "X=30"
noini "SUBDIR"
noini "ORTAGS"
