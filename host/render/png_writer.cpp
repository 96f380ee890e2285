// The PNG encoder: signature, IHDR, one IDAT of stored deflate blocks, IEND.
#include "host/render/png_writer.h"

#include <array>
#include <vector>

#include "host/render/view_set.h"
#include "host/zengine/view.h"

namespace host {
namespace {

// Turns a raster into a PNG held in a string. EncodePng lays out the rows, StoredZlib wraps them
// uncompressed, and PutChunk frames each part with its length and checksum. DrawViewPng repaints a
// view first and then encodes what its DC holds. A stored deflate block gives its length in 16
// bits, hence this limit.
constexpr std::size_t kStoredBlockLimit = 65535;

// Each entry is the CRC of one byte value, worked out bit by bit with the reflected polynomial, so
// Crc32 can take a whole byte per step.
std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

void PutBigEndian(std::string* out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the CRC covers the type and the data; that is why the
// two are joined before the checksum.
void PutChunk(std::string* out, const char type[4], const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string typed(type, 4);
  typed += data;
  out->append(typed);
  PutBigEndian(out, Crc32(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size()));
}

// A zlib stream of stored blocks: header, blocks, Adler-32 of the data.
std::string StoredZlib(const std::vector<std::uint8_t>& data) {
  std::string out;
  out.push_back(0x78);
  // The two header bytes read as one big-endian number must divide by 31: 0x7801 is 30721, or 31
  // times 991.
  out.push_back(0x01);
  std::size_t offset = 0;
  // The body runs at least once, so empty data still gets a final block. 70000 bytes make two
  // blocks, of 65535 and 4465, and only the second is marked last.
  do {
    const std::size_t length = std::min(kStoredBlockLimit, data.size() - offset);
    const bool last = offset + length == data.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<char>(length & 0xFF));
    out.push_back(static_cast<char>((length >> 8) & 0xFF));
    // The length is repeated as its complement, low byte first as before: 4465 (0x1171) is stored
    // as 71 11 8E EE.
    out.push_back(static_cast<char>(~length & 0xFF));
    out.push_back(static_cast<char>((~length >> 8) & 0xFF));
    out.append(reinterpret_cast<const char*>(data.data() + offset), length);
    offset += length;
  } while (offset < data.size());
  PutBigEndian(&out, Adler32(data.data(), data.size()));
  return out;
}

}  // namespace

// The result for one stretch can be passed as crc for the next, since the inversion on entry
// undoes the one on return.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint32_t kModulus = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Reducing at each byte keeps both sums below the modulus, so no size of input overflows them.
    // The single byte 0x61 gives a = 98 and b = 98, hence 0x00620062.
    a = (a + data[i]) % kModulus;
    b = (b + a) % kModulus;
  }
  return (b << 16) | a;
}

std::string EncodePng(const platform::RasterView& raster) {
  if (raster.pixels == nullptr || raster.width <= 0 || raster.height <= 0) return {};
  std::vector<std::uint8_t> rows;
  // Each row is a filter byte and three bytes per pixel: a 2 by 2 raster takes 14 bytes.
  rows.reserve(static_cast<std::size_t>(raster.height) * (1 + 3 * static_cast<std::size_t>(raster.width)));
  for (int y = 0; y < raster.height; ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < raster.width; ++x) {
      const COLORREF pixel = raster.pixels[static_cast<std::size_t>(y) * raster.width + x];
      rows.push_back(GetRValue(pixel));
      rows.push_back(GetGValue(pixel));
      rows.push_back(GetBValue(pixel));
    }
  }
  std::string header;
  PutBigEndian(&header, static_cast<std::uint32_t>(raster.width));
  PutBigEndian(&header, static_cast<std::uint32_t>(raster.height));
  header += std::string{8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, adaptive filters, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(&png, "IHDR", header);
  PutChunk(&png, "IDAT", StoredZlib(rows));
  PutChunk(&png, "IEND", {});
  return png;
}

std::string DrawViewPng(View& view) {
  ViewSetOf(view).Paint(view);
  HDC dc = GetDC(view.window());
  std::string png = EncodePng(platform::ReadRaster(dc));
  ReleaseDC(view.window(), dc);
  return png;
}

}  // namespace host
