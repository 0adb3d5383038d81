#!/usr/bin/env bash
# Writes small files whose headers declare pictures too large for any display:
#   make_declared_size_pictures.sh DIR
# huge.bmp (118 bytes) 1431655764 x 1 at 24 bits, huge.pcx (128 bytes) 4095 x 65536 at 24 bits
# in three planes, huge.gif (35 bytes) 65535 x 65535.
set -euo pipefail
dir=$1
mkdir -p "$dir"
zeros() { head -c "$1" /dev/zero; }
{
  printf 'BM\x76\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'  # file header, pixels at 54
  printf '\x28\x00\x00\x00\x54\x55\x55\x55\x01\x00\x00\x00'    # 40-byte header, 1431655764 x 1
  printf '\x01\x00\x18\x00'                                    # one plane of 24 bits
  zeros 88
} >"$dir/huge.bmp"
{
  printf '\x0a\x05\x01\x08\x00\x00\x00\x00\xfe\x0f\xff\xff'  # 8 bits, window 0..4094, 0..65535
  zeros 53
  printf '\x03\x00\x10'  # three planes of 4096 bytes a line
  zeros 60
} >"$dir/huge.pcx"
{
  printf 'GIF89a\xff\xff\xff\xff\x80\x00\x00'      # screen 65535 x 65535, two colours
  printf '\x00\x00\x00\xff\xff\xff'                # black and white
  printf '\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00' # one image of 65535 x 65535
  printf '\x02\x02\x4c\x01\x00\x3b'                 # a clear code, a pixel, the end
} >"$dir/huge.gif"
