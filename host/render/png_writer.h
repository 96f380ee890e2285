// PNG images of rasters, written by our own small encoder: 8-bit RGB rows
// in stored (uncompressed) deflate blocks, so no compression library is
// needed and the same raster always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/gdi.h"

namespace host {

class View;

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
// The PNG file's bytes; empty for an empty raster.
std::string EncodePng(const platform::RasterView& raster);
// Repaints the view and encodes its raster.
std::string DrawViewPng(View& view);

}  // namespace host
