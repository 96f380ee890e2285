// The PNG encoder: its checksums against their published check values, and
// a small raster's file read back chunk by chunk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/render/png_writer.h"

namespace {

// Checks the two checksum functions on known inputs, then encodes small rasters and walks the
// bytes: signature, IHDR, IDAT with its zlib stream, IEND. Chunk lengths and checksums are stored
// high byte first, which BigEndianAt undoes by shifting, so bytes 00 00 00 0D give 13.
std::uint32_t BigEndianAt(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

const std::uint8_t* Bytes(const char* text) { return reinterpret_cast<const std::uint8_t*>(text); }

TEST(PngWriter, ChecksumsGiveTheirCheckValues) {
  EXPECT_EQ(host::Crc32(Bytes("123456789"), 9), 0xCBF43926u);
  EXPECT_EQ(host::Crc32(Bytes("IEND"), 4), 0xAE426082u);
  EXPECT_EQ(host::Adler32(Bytes("Wikipedia"), 9), 0x11E60398u);
  EXPECT_EQ(host::Adler32(nullptr, 0), 1u);
}

TEST(PngWriter, ARasterBecomesHeaderStoredRowsAndEnd) {
  const std::vector<DWORD> pixels = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(1, 2, 3)};
  const std::string png = host::EncodePng(platform::RasterView{pixels.data(), 2, 2});
  // The signature, an IHDR with 13 data bytes and an empty IEND; each chunk adds 12 bytes for
  // length, type and CRC.
  ASSERT_GE(png.size(), 8u + 25u + 12u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(BigEndianAt(png, 8), 13u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndianAt(png, 16), 2u);
  EXPECT_EQ(BigEndianAt(png, 20), 2u);
  EXPECT_EQ(png[24], 8) << "bits per channel";
  EXPECT_EQ(png[25], 2) << "RGB";
  const std::size_t idat = 8 + 25;
  const std::uint32_t length = BigEndianAt(png, idat);
  EXPECT_EQ(png.substr(idat + 4, 4), "IDAT");
  // zlib header, one final stored block of 2 rows x (filter + 2 x RGB), Adler-32.
  const std::string stream = png.substr(idat + 8, length);
  ASSERT_EQ(stream.size(), 2u + 5u + 14u + 4u);
  EXPECT_EQ(static_cast<std::uint8_t>(stream[2]), 1u) << "final stored block";
  // Skips the 2 bytes of zlib header and the 5 of the block's own header.
  const std::string rows = stream.substr(7, 14);
  // The explicit 14 keeps the zero bytes; without it the string would end at the first of them.
  EXPECT_EQ(rows, std::string("\0\xff\0\0\0\xff\0\0\0\0\xff\x01\x02\x03", 14));
  EXPECT_EQ(BigEndianAt(stream, 21), host::Adler32(Bytes(rows.data()), rows.size()));
  // The CRC covers type and data but not the length field.
  EXPECT_EQ(BigEndianAt(png, idat + 8 + length),
            host::Crc32(Bytes(png.data() + idat + 4), 4 + length));
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
  EXPECT_TRUE(host::EncodePng(platform::RasterView{}).empty());
}

TEST(PngWriter, LargeRastersSpanSeveralStoredBlocks) {
  const std::vector<DWORD> pixels(200 * 150, RGB(9, 9, 9));
  const std::string png = host::EncodePng(platform::RasterView{pixels.data(), 200, 150});
  const std::uint32_t length = BigEndianAt(png, 8 + 25);
  const std::size_t data = 150 * (1 + 3 * 200);
  // Here 150 rows of 601 bytes make 90150, which takes two blocks of at most 65535 bytes, so the
  // length is 2 + 90150 + 10 + 4 = 90166.
  EXPECT_EQ(length, 2 + data + 5 * ((data + 65534) / 65535) + 4);
}

}  // namespace
