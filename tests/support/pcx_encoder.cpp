/*
 * Fills the header field by field, padding to fixed offsets, and appends the line data as given,
 * so callers run EncodePcxLine first where they want it compressed.
 */
#include "tests/support/pcx_encoder.h"

Bytes BuildPcx(const PcxFile& file) {
  Bytes out{0x0A, file.version, 1, file.bits};
  for (uint16_t word : {file.xmin, file.ymin, file.xmax, file.ymax}) PutLe16(out, word);
  out.resize(16, 0);  // the resolution words
  for (size_t i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) {
      out.push_back(i < file.headerPalette.size() ? file.headerPalette[i][c] : 0);
    }
  }
  out.push_back(0);  // reserved
  out.push_back(file.planes);
  PutLe16(out, file.bytesPerLine);
  out.resize(128, 0);
  out.insert(out.end(), file.data.begin(), file.data.end());
  out.insert(out.end(), file.trailer.begin(), file.trailer.end());
  return out;
}

Bytes EncodePcxLine(const Bytes& raw) {
  Bytes out;
  for (size_t i = 0; i < raw.size();) {
    size_t run = 1;
    while (i + run < raw.size() && raw[i + run] == raw[i] && run < 63) ++run;
    // The top two bits mark a count, so a lone 0xC1 has to be stored as C1 C1; three bytes of 0x05
    // give C3 05.
    if (run > 1 || raw[i] >= 0xC0) {
      out.push_back(static_cast<uint8_t>(0xC0 | run));
      out.push_back(raw[i]);
    } else {
      out.push_back(raw[i]);
    }
    i += run;
  }
  return out;
}
