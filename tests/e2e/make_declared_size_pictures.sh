#!/usr/bin/env bash
# Writes small files whose headers declare pictures too large for any display:
#   make_declared_size_pictures.sh DIR
# huge.bmp (118 bytes) 1431655764 x 1 at 24 bits, huge.pcx (128 bytes) 4095 x 65536 at 24 bits
# in three planes, huge.gif (35 bytes) 65535 x 65535, huge.png (69 bytes) and huge.tif (264
# bytes) 100000 x 100000 of 8-bit grey.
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
{
  printf '\x89PNG\r\n\x1a\n'
  printf '\x00\x00\x00\x0dIHDR\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x00\x00\x00\x00\x8d\x39\x54\x14'
  printf '\x00\x00\x00\x0cIDAT\x78\x9c\x63\x60\xa0\x0c\x00\x00\x00\x40\x00\x01\xb7\x34\x7c\xef'
  printf '\x00\x00\x00\x00IEND\xae\x42\x60\x82'
} >"$dir/huge.png"
{
  printf 'II*\x00\x08\x00\x00\x00\x08\x00'                         # one directory of 8 entries
  printf '\x00\x01\x04\x00\x01\x00\x00\x00\xa0\x86\x01\x00'     # width 100000
  printf '\x01\x01\x04\x00\x01\x00\x00\x00\xa0\x86\x01\x00'     # height 100000
  printf '\x02\x01\x03\x00\x01\x00\x00\x00\x08\x00\x00\x00'     # 8 bits
  printf '\x03\x01\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00'     # no compression
  printf '\x06\x01\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00'     # min-is-black
  printf '\x11\x01\x04\x00\x01\x00\x00\x00\xc8\x00\x00\x00'     # the strip at 200
  printf '\x16\x01\x04\x00\x01\x00\x00\x00\xa0\x86\x01\x00'     # one strip of all rows
  printf '\x17\x01\x04\x00\x01\x00\x00\x00\x40\x00\x00\x00'     # of 64 bytes
  printf '\x00\x00\x00\x00'
  zeros 90
  head -c 64 /dev/zero | tr '\0' '\021'
} >"$dir/huge.tif"
