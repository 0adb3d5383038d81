ini "SUBDIR=1"
