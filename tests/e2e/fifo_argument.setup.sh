mkfifo pipe.bmp
