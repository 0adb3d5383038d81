// Writes the starting corpora of the fuzzers: small, valid files of every variant the readers
// know, made here from patterns, so that the fuzzers begin inside each format.
// Usage: taviro-fuzz-seeds DIRECTORY (it makes DIRECTORY/bmp, pcx, img, gif, jpg, tif, webp and
// list).
#include "tests/support/bmp_encoder.h"
#include "tests/support/files.h"
#include "tests/support/gif_encoder.h"
#include "tests/support/img_encoder.h"
#include "tests/support/pcx_encoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <tiffio.h>
#include <webp/encode.h>

namespace {

// Set once by main before the first seed is saved; Save and SaveTiff both build their paths from
// it.
std::filesystem::path root;

// A seed that cannot be written ends the program with status 1, so a partly written corpus is not
// reported as a success.
void Save(const std::string& folder, const std::string& name, const Bytes& bytes) {
  std::string path = (root / folder / name).string();
  if (!WriteBytes(path, bytes)) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

// A value per pixel that changes in both directions, so that rows and columns differ.
unsigned Pattern(int x, int y, unsigned levels) {
  // For example x=2, y=1 gives 6 + 5 + 3 = 14, which is 2 with four levels. Callers that store
  // bytes pass 256, so the result fits without being cut.
  return static_cast<unsigned>(x * 3 + y * 5 + (x ^ y)) % levels;
}

// ---- BMP: Windows and OS/2 headers, the DIB depths and 16 and 32 bits.
Bytes MakeBmp(int bits, int width, int height, bool core) {
  BmpLayout layout;
  // 12 is the size of the OS/2 core header, 40 that of the Windows information header.
  layout.headerSize = core ? 12 : 40;
  layout.width = width;
  layout.height = height;
  layout.bits = static_cast<uint16_t>(bits);
  // Depths up to 8 bits carry a full colour table, such as 16 entries at 4 bits; 16, 24 and 32
  // bits have none. The products below wrap at 256, so entry 7 starts with 259 - 256 = 3.
  int entries = bits <= 8 ? 1 << bits : 0;
  for (int i = 0; i < entries; ++i) {
    layout.colours.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91),
                              static_cast<uint8_t>(255 - i)});
  }
  size_t rowBytes = BmpRowBytes(width, bits);
  for (int y = 0; y < height; ++y) {
    // The pattern fills the bytes of the row, not its pixels, so at 1 bit one value sets eight
    // pixels at a time.
    for (size_t i = 0; i < rowBytes; ++i) {
      layout.pixels.push_back(static_cast<uint8_t>(Pattern(static_cast<int>(i), y, 256)));
    }
  }
  return BuildBmp(layout);
}

// ---- PCX: header, then run-length lines of planes.
Bytes MakePcx(int bits, int planes, int width, int height) {
  PcxFile file;
  file.bits = static_cast<uint8_t>(bits);
  file.planes = static_cast<uint8_t>(planes);
  // The header holds the last column and row, not the size: a width of 21 is stored as 20.
  file.xmax = static_cast<uint16_t>(width - 1);
  file.ymax = static_cast<uint16_t>(height - 1);
  // Rounded up to whole bytes and then to an even count, as PCX lines require: 21 pixels of 1 bit
  // need 3 bytes and get 4, while 11 pixels of 4 bits need 6 and keep 6.
  int bytesPerLine = ((width * bits + 7) / 8 + 1) & ~1;
  file.bytesPerLine = static_cast<uint16_t>(bytesPerLine);
  for (int i = 0; i < 16; ++i) {
    file.headerPalette.push_back({static_cast<uint8_t>(i * 15), static_cast<uint8_t>(i * 15 + 5),
                                  static_cast<uint8_t>(i * 15 + 10)});
  }
  for (int y = 0; y < height; ++y) {
    // All planes of a row are joined before encoding, so the encoder sees one line of planes *
    // bytesPerLine bytes. Halving y makes rows repeat in pairs.
    Bytes line;
    for (int p = 0; p < planes; ++p) {
      for (int i = 0; i < bytesPerLine; ++i) line.push_back(Pattern(i + p, y / 2, 256));
    }
    Bytes encoded = EncodePcxLine(line);
    file.data.insert(file.data.end(), encoded.begin(), encoded.end());
  }
  // The 256-colour palette follows the picture data: a 0x0C marker and 256 * 3 = 768 bytes. Of the
  // seeds made here only the one with 8 bits and one plane gets it; 8 bits with three planes is
  // true colour.
  if (bits * planes == 8) {
    file.trailer.push_back(0x0C);
    for (int i = 0; i < 768; ++i) file.trailer.push_back(static_cast<uint8_t>(i * 7));
  }
  return BuildPcx(file);
}

// ---- GEM IMG: every record kind, replication and, when asked, an XIMG palette.
Bytes MakeImg(int planes, int width, int height, bool ximg) {
  ImgFile file;
  file.planes = static_cast<uint16_t>(planes);
  file.pixelHeight = 85;
  file.lineWidth = static_cast<uint16_t>(width);
  file.lineCount = static_cast<uint16_t>(height);
  if (ximg) {
    std::vector<uint16_t> levels;
    // Three levels for each colour, 48 at four planes. The remainder keeps them within 0 to 1000,
    // the range of GEM colour levels.
    for (int i = 0; i < 3 * (1 << planes); ++i) levels.push_back((i * 97) % 1001);
    file.extension = XimgExtension(levels);
    // The header length is counted in 16-bit words: 8 for the plain header, plus half the bytes of
    // the extension.
    file.headerLength = static_cast<uint16_t>(8 + file.extension.size() / 2);
  }
  const uint8_t pattern[] = {0xA5, 0x3C};
  Bytes& out = file.data;
  int planeBytes = (width + 7) / 8;
  // Each pass writes one stored line, and y moves on by the rows it fills. With 9 rows y goes 0,
  // 2, 3, 5, 6, 8, 9, so six stored lines cover the picture.
  for (int y = 0; y < height;) {
    if (y % 3 == 0) {
      PutImgReplication(out, 2);  // the next line fills two rows
      y += 2;
    } else {
      ++y;
    }
    for (int p = 0; p < planes; ++p) {
      int left = planeBytes;
      // y has already moved on here and leaves a remainder of 2 or 0, so the first plane switches
      // between bit strings and pattern runs. Solid runs come in from the second plane.
      int kind = (y + p) % 3;
      if (kind == 0 && left >= 2) {
        // The count is in repeats of the two-byte pattern. A line of 5 bytes gets 2 repeats, and
        // the byte left over goes to the bit string loop below.
        PutImgPatternRun(out, pattern, 2, left / 2);
        left -= left / 2 * 2;
      } else if (kind == 1 && left >= 1) {
        // The run length has 7 bits in the format, the eighth being the colour, hence the limit of
        // 127.
        int n = left > 127 ? 127 : left;
        PutImgSolidRun(out, true, n);
        left -= n;
      }
      // Writes whatever the runs above left, or the whole line when neither was chosen, in pieces
      // no longer than the bits array.
      while (left > 0) {
        int n = left > 6 ? 6 : left;
        uint8_t bits[6];
        for (int i = 0; i < n; ++i) bits[i] = static_cast<uint8_t>(Pattern(i, y + p, 256));
        PutImgBitString(out, bits, n);
        left -= n;
      }
    }
  }
  return BuildImg(file);
}

// ---- GIF: one image, a global or a local table, extension blocks when asked.
Bytes MakeGif(int tableBits, int width, int height, bool interlaced, bool local, bool extensions) {
  Bytes table;
  for (int i = 0; i < (1 << tableBits) * 3; ++i) table.push_back(static_cast<uint8_t>(i * 29));
  // A local table leaves the screen without a global one; the same colours are then given to the
  // image below.
  Bytes b = GifScreen(width, height, local ? Bytes{} : table);
  if (extensions) {
    // Each extension opens with 0x21 and a label, carries blocks led by their length and ends with
    // a zero length. They must stand before the image. The first names colour 2 as transparent,
    // which exists in both tables used with extensions, of 4 and 256 colours.
    b.insert(b.end(), {0x21, 0xF9, 4, 1, 0, 0, 2, 0});
    b.insert(b.end(), {0x21, 0xFE, 5, 'h', 'e', 'l', 'l', 'o', 0});
    b.insert(b.end(), {0x21, 0xFF, 3, 'a', 'p', 'p', 2, 1, 0, 0});
  }
  // GIF allows no LZW code size below 2, even for a picture of two colours.
  int codeSize = tableBits < 2 ? 2 : tableBits;
  PutGifImage(b, GifImage{0, 0, width, height, interlaced, local ? table : Bytes{}, codeSize});
  Bytes pixels;
  for (int y = 0; y < height; ++y) {
    // Dividing x by 3 and y by 2 repeats pixels, which gives the LZW coder strings to find. Rows
    // are made in file order, so with interlacing a reader spreads them over the picture.
    for (int x = 0; x < width; ++x) pixels.push_back(Pattern(x / 3, y / 2, 1u << tableBits));
  }
  PutSubBlocks(b, CompressLzw(pixels, codeSize));
  b.push_back(0x3B);
  return b;
}

// ---- JPEG through the library's own compressor, into memory.
Bytes MakeJpeg(int components, J_COLOR_SPACE space, bool progressive, int restart, int width,
               int height) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error manager has to be in place before the compressor is created, as creation already
  // reports through it. The standard one ends the program on a fatal error.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // A null buffer of size 0 makes the library allocate the memory itself and enlarge it as needed.
  // It belongs to the caller afterwards, hence the free below.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = space;
  // The defaults depend on the input colour space and component count, so those come first;
  // quality, progression and restarts come after, or they would be overwritten.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 60, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  info.restart_in_rows = restart;
  jpeg_start_compress(&info, TRUE);
  Bytes row(width * components);
  while (info.next_scanline < info.image_height) {
    int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < width * components; ++x) row[x] = Pattern(x, y, 256);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Pointer and size are final only once the compression is finished, so the copy is taken here.
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// The JPEG fuzzer takes its first byte as the display depth (1, 4, 8, 24, 32 for 0 to 4).
void SaveJpeg(const std::string& name, const Bytes& file, std::initializer_list<int> displays) {
  // The same picture is saved once per depth, with the depth index before the JPEG data: "colour"
  // with 0, 2 and 4 gives colour-d0.bin, colour-d2.bin and colour-d4.bin.
  for (int display : displays) {
    Bytes b{static_cast<uint8_t>(display)};
    b.insert(b.end(), file.begin(), file.end());
    Save("jpg", name + "-d" + std::to_string(display) + ".bin", b);
  }
}

Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

}  // namespace

// ---- TIFF: each compression the reader offers, bilevel, palette, grey, RGB, CMYK, tiles, and
// a file of three pages.
struct TiffSeed {
  const char* name;
  uint16_t compression, photometric, bits, samples;
  bool tiled;
  int pages = 1;  // each one like the first
};

void SaveTiffPage(TIFF* tiff, const TiffSeed& seed, int width, int height) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, seed.bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, seed.samples);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, seed.photometric);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, seed.compression);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  if (seed.photometric == PHOTOMETRIC_PALETTE) {
    // One entry per pixel value, 16 at 4 bits, where the last is 15 * 4099 = 61485 and still fits
    // 16 bits. The same map serves red, green and blue, so the palette is grey.
    std::vector<uint16_t> map(size_t{1} << seed.bits);
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint16_t>(i * 4099);
    TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data(), map.data());
  }
  if (seed.samples == 4 && seed.photometric == PHOTOMETRIC_RGB) {
    // RGB accounts for three samples, so the fourth has to be declared as alpha. In the CMYK seed
    // all four are inks and nothing is extra.
    uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  // Bits are rounded up to whole bytes: 21 pixels take 3 bytes at 1 bit and 126 at three samples
  // of 16 bits.
  size_t rowBytes = (static_cast<size_t>(width) * seed.bits * seed.samples + 7) / 8;
  std::vector<uint8_t> row(rowBytes);
  if (seed.tiled) {
    // TIFF wants tile sides in multiples of 16, and they must be set before the tile size is asked
    // for. A picture of 21 by 11 becomes two tiles, both written in full although the picture
    // covers only part of them.
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    std::vector<uint8_t> tile(static_cast<size_t>(TIFFTileSize(tiff)));
    for (uint32_t t = 0; t < TIFFNumberOfTiles(tiff); ++t) {
      for (size_t i = 0; i < tile.size(); ++i) tile[i] = static_cast<uint8_t>(Pattern(i, t, 256));
      TIFFWriteEncodedTile(tiff, t, tile.data(), static_cast<tmsize_t>(tile.size()));
    }
  } else {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 8);  // JPEG takes whole blocks of 8 rows
    for (int y = 0; y < height; ++y) {
      for (size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<uint8_t>(Pattern(i, y, 256));
      TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
    }
  }
}

void SaveTiff(const TiffSeed& seed, int width, int height) {
  // TIFFOpen makes the file but not its folder.
  std::filesystem::create_directories(root / "tif");
  std::string path = (root / "tif" / (std::string(seed.name) + ".tif")).string();
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) std::exit(1);
  for (int page = 0; page < seed.pages; ++page) {
    // Closes the page before and begins the next, so it is skipped for the first page; TIFFClose
    // writes the last one. Pages grow by one each way: 21 by 11, 22 by 12, 23 by 13.
    if (page > 0 && !TIFFWriteDirectory(tiff)) std::exit(1);
    SaveTiffPage(tiff, seed, width + page, height + page);
  }
  TIFFClose(tiff);
}

// ---- WebP: lossy and lossless, with and without alpha.
void SaveWebp(const std::string& name, bool lossless, bool alpha) {
  const int width = 23, height = 17;
  // Sized for four channels in both cases. Without alpha the encoders step by width * 3 and read
  // just the first 23 * 17 * 3 = 1173 of the 1564 bytes.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] =
        static_cast<uint8_t>(Pattern(static_cast<int>(i % (width * 4)), i / (width * 4), 256));
  }
  uint8_t* out = nullptr;
  size_t size;
  if (lossless) {
    size = alpha ? WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &out)
                 : WebPEncodeLosslessRGB(pixels.data(), width, height, width * 3, &out);
  } else {
    size = alpha ? WebPEncodeRGBA(pixels.data(), width, height, width * 4, 60, &out)
                 : WebPEncodeRGB(pixels.data(), width, height, width * 3, 60, &out);
  }
  Save("webp", name + ".webp", Bytes(out, out + size));
  // The encoder allocated the output, so it goes back through the library, after Save has had its
  // copy.
  WebPFree(out);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  root = argv[1];

  for (int bits : {1, 4, 8, 24, 16, 32}) {
    Save("bmp", "win" + std::to_string(bits) + ".bmp", MakeBmp(bits, 13, 7, false));
  }
  // The core header knows no 16 or 32 bits, so the OS/2 seeds stop at 24.
  for (int bits : {1, 4, 8, 24}) {
    Save("bmp", "os2-" + std::to_string(bits) + ".bmp", MakeBmp(bits, 9, 5, true));
  }

  Save("pcx", "mono.pcx", MakePcx(1, 1, 21, 6));
  Save("pcx", "four.pcx", MakePcx(1, 2, 17, 5));
  Save("pcx", "sixteen.pcx", MakePcx(1, 4, 19, 6));
  Save("pcx", "packed2.pcx", MakePcx(2, 1, 11, 4));
  Save("pcx", "packed4.pcx", MakePcx(4, 1, 11, 4));
  Save("pcx", "indexed.pcx", MakePcx(8, 1, 15, 6));
  Save("pcx", "truecolour.pcx", MakePcx(8, 3, 9, 5));

  Save("img", "mono.img", MakeImg(1, 37, 9, false));
  Save("img", "three.img", MakeImg(3, 20, 7, false));
  Save("img", "four-ximg.img", MakeImg(4, 24, 6, true));
  Save("img", "eight.img", MakeImg(8, 16, 5, false));

  Save("gif", "mono.gif", MakeGif(1, 19, 7, false, false, false));
  Save("gif", "four.gif", MakeGif(2, 13, 9, true, false, true));
  Save("gif", "sixteen-local.gif", MakeGif(4, 17, 5, false, true, false));
  Save("gif", "full.gif", MakeGif(8, 23, 11, true, false, true));

  SaveJpeg("colour", MakeJpeg(3, JCS_RGB, false, 0, 24, 16), {0, 2, 4});
  SaveJpeg("grey", MakeJpeg(1, JCS_GRAYSCALE, false, 1, 17, 9), {0, 1, 3});
  SaveJpeg("progressive", MakeJpeg(3, JCS_RGB, true, 0, 19, 13), {2, 4});
  SaveJpeg("cmyk", MakeJpeg(4, JCS_CMYK, false, 0, 16, 8), {2, 4});
  // Two components without a colour space, which no colour model has.
  SaveJpeg("two-components", MakeJpeg(2, JCS_UNKNOWN, false, 0, 32, 7), {2, 4});

  // The columns follow the fields of TiffSeed, so a new field belongs at its end. Rows without a
  // last number keep one page.
  const TiffSeed tiffSeeds[] = {
      {"none", COMPRESSION_NONE, PHOTOMETRIC_RGB, 8, 3, false},
      {"packbits", COMPRESSION_PACKBITS, PHOTOMETRIC_MINISBLACK, 8, 1, false},
      {"lzw", COMPRESSION_LZW, PHOTOMETRIC_RGB, 16, 3, false},
      {"deflate", COMPRESSION_ADOBE_DEFLATE, PHOTOMETRIC_RGB, 8, 4, false},
      {"jpeg", COMPRESSION_JPEG, PHOTOMETRIC_RGB, 8, 3, false},
      {"fax3", COMPRESSION_CCITTFAX3, PHOTOMETRIC_MINISWHITE, 1, 1, false},
      {"fax4", COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE, 1, 1, false},
      {"palette4", COMPRESSION_NONE, PHOTOMETRIC_PALETTE, 4, 1, false},
      {"grey2", COMPRESSION_LZW, PHOTOMETRIC_MINISBLACK, 2, 1, false},
      {"cmyk", COMPRESSION_NONE, PHOTOMETRIC_SEPARATED, 8, 4, false},
      {"tiles", COMPRESSION_LZW, PHOTOMETRIC_RGB, 8, 3, true},
      {"pages", COMPRESSION_LZW, PHOTOMETRIC_RGB, 8, 3, false, 3},
  };
  for (const TiffSeed& seed : tiffSeeds) SaveTiff(seed, 21, 11);

  SaveWebp("lossy", false, false);
  SaveWebp("lossy-alpha", false, true);
  SaveWebp("lossless", true, false);
  SaveWebp("lossless-alpha", true, true);

  Save("list", "saved.txt",
       Text(";DON'T MODIFY NEXT TWO LINES\r\n;${TV_QX}\r\n;$FLAGS=4\r\n"
            "+ + /pics/a.gif|beach\r\n    /pics/sub/b.bmp\r\n++++/c.pcx|x\r\n"));
  // No header lines here, and bare newlines instead of CR LF, with blank lines and a comment among
  // the entries.
  Save("list", "bare.txt", Text("    a.bmp\nb.gif\n\n\n+   c.jpg|note|more\n;comment\n"));
  // The last line has tags but no path and no line end, so the text stops in the middle of an
  // entry.
  Save("list", "empty-lines.txt", Text("\r\n;${TV_QX}\r\n\r\n+ +"));

  // The settings fuzzer takes its first byte as the size of its small buffer.
  Save("settings", "program.ini",
       Text("\x08[OPTIONS]\nORTAGS=1\nTAGS=5\nSUBDIR=0\n\n[WINDOW]\nX=10\nY=-20\n"
            "W=0x280\nH=480\n"));
  // Mixes line ends, spaces around names, quotes, a key without a value, a value without a key and
  // sections left open or empty; the last line has no end.
  Save("settings", "odd.ini",
       Text("\x03; comment\r\n [ Options ] \r\n key = \"quoted value\" \r\nnokey\r\n=empty\r\n"
            "[WINDOW\r\n[]\r\nX='1'\r\n[OPTIONS]\r\nORTAGS=+7"));

  Save("script", "steps.tvs",
       Text("# a comment\nkey alt+f\nkey ctrl+shift+f1\ntype \"a \\\"b\\\" \\\\ \\t\"\n"
            "click \"TAVIRO\"/101 3,4\ndblclick \"Open\"/class:LISTBOX 10,2\n"
            "drag \"TAVIRO\" 1,1 20,30\nshow \"TAVIRO\" maximize\nsleep 10\n"
            "expect \"TAVIRO\"/1005 text \"x\"\nexpect \"TAVIRO\" exists\n"
            "screenshot \"a.png\"\ndump \"b.txt\"\nclose \"TAVIRO\"\n"));

  Save(
      "rc", "menu.rc",
      Text(
          "#define IDM_OPEN 101\n#if defined(IDM_OPEN) && IDM_OPEN > 100\n"
          "100 MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n    MENUITEM \"&Open\\tCtrl+O\", IDM_OPEN\n"
          "    MENUITEM SEPARATOR\n    MENUITEM \"E&xit\", 102, GRAYED\n  END\nEND\n#else\n#error "
          "no\n"
          "#endif\n100 ACCELERATORS\nBEGIN\n  \"^O\", IDM_OPEN\n  VK_F1, 103, VIRTKEY, "
          "ALT\nEND\n"));
  // The width is an expression, 20 * 4 + 1 = 81, so the seed reaches arithmetic in macros as well
  // as dialog statements.
  Save("rc", "dialog.rc",
       Text("/* a dialog */\n#define W (20 * 4 + 1)\n200 DIALOGEX 10, 20, W, 60\n"
            "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION \"Jump\"\n"
            "FONT 8, \"MS Sans Serif\"\nBEGIN\n  LTEXT \"Number:\", -1, 4, 4, 40, 8\n"
            "  EDITTEXT 201, 50, 4, 30, 12, ES_NUMBER | WS_TABSTOP\n"
            "  DEFPUSHBUTTON \"OK\", IDOK, 4, 40, 40, 14\n"
            "  CONTROL \"\", 202, \"BUTTON\", BS_AUTOCHECKBOX | WS_TABSTOP, 4, 20, 10, 10\nEND\n"));

  // Well-formed topics stand beside an unknown directive, a topic without a number and one with a
  // letter for it, then blank lines at the end.
  Save("help", "topics.hlp",
       Text("; help text\n#topic 1 Contents\nThe viewer.\n\n#topic 3 Options\r\nTags.\r\n"
            "#other\n#topic\n#topic x\n#topic 4\nlast\n\n\n"));
  return 0;
}
