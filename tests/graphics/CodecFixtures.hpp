#pragma once
// Builders for tiny image files assembled byte by byte in the tests, so each fixture states
// exactly what it contains and the expected pixels can be worked out by hand.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.hpp"

namespace lu::test {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void Put32BE(Bytes& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// The info header and tables of a DIB; BMP files and ICO images both carry one.
struct DibLayout {
  std::uint32_t HeaderSize = 40;  // 12, 40, 52, 56, 108 or 124
  std::int32_t Width = 1;
  std::int32_t Height = 1;
  std::uint16_t BitCount = 24;
  std::uint32_t Compression = 0;
  std::uint32_t SizeImage = 0;
  std::uint32_t ClrUsed = 0;
  std::vector<std::uint32_t> Masks;    // after a 40-byte header, inside longer ones
  std::vector<std::uint32_t> Palette;  // 0x00RRGGBB
  Bytes Pixels;
};

inline Bytes BuildDib(const DibLayout& s) {
  Bytes b;
  Put32(b, s.HeaderSize);
  if (s.HeaderSize == 12) {
    Put16(b, static_cast<std::uint32_t>(s.Width));
    Put16(b, static_cast<std::uint32_t>(s.Height));
    Put16(b, 1);
    Put16(b, s.BitCount);
  } else {
    Put32(b, static_cast<std::uint32_t>(s.Width));
    Put32(b, static_cast<std::uint32_t>(s.Height));
    Put16(b, 1);
    Put16(b, s.BitCount);
    Put32(b, s.Compression);
    Put32(b, s.SizeImage);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, s.ClrUsed);
    Put32(b, 0);
    std::size_t masksInside = 0;
    if (s.HeaderSize > 40)
      for (; masksInside < s.Masks.size() && 40 + 4 * (masksInside + 1) <= s.HeaderSize; ++masksInside)
        Put32(b, s.Masks[masksInside]);
    b.resize(s.HeaderSize, 0);
    if (s.HeaderSize == 40)
      for (std::uint32_t m : s.Masks) Put32(b, m);
  }
  for (std::uint32_t c : s.Palette) {
    b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(static_cast<std::uint8_t>(c >> 8));
    b.push_back(static_cast<std::uint8_t>(c >> 16));
    if (s.HeaderSize != 12) b.push_back(0);
  }
  Append(b, s.Pixels);
  return b;
}

struct BmpLayout : DibLayout {
  std::optional<std::uint32_t> OffBits;   // default: right after the tables
  std::optional<std::uint32_t> FileSize;  // default: the bytes written
};

inline Bytes BuildBmp(const BmpLayout& s) {
  Bytes dib = BuildDib(s);
  const std::uint32_t tables = static_cast<std::uint32_t>(dib.size() - s.Pixels.size());
  Bytes b = {'B', 'M'};
  Put32(b, s.FileSize.value_or(static_cast<std::uint32_t>(14 + dib.size())));
  Put32(b, 0);
  Put32(b, s.OffBits.value_or(14 + tables));
  Append(b, dib);
  return b;
}

// One image of an ICO file: a DIB (height already doubled by the caller) or PNG bytes.
inline Bytes BuildIco(const std::vector<Bytes>& Images, std::uint16_t Type = 1) {
  Bytes b;
  Put16(b, 0);
  Put16(b, Type);
  Put16(b, static_cast<std::uint32_t>(Images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * Images.size());
  for (const Bytes& img : Images) {
    b.insert(b.end(), {0, 0, 0, 0});
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, static_cast<std::uint32_t>(img.size()));
    Put32(b, offset);
    offset += static_cast<std::uint32_t>(img.size());
  }
  for (const Bytes& img : Images) Append(b, img);
  return b;
}

inline std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return c ^ 0xFFFFFFFFu;
}

inline Bytes PngChunk(const char* Type, const Bytes& Data) {
  Bytes b;
  Put32BE(b, static_cast<std::uint32_t>(Data.size()));
  Bytes body(Type, Type + 4);
  Append(body, Data);
  Append(b, body);
  Put32BE(b, Crc32(body.data(), body.size()));
  return b;
}

// A zlib stream of stored (uncompressed) deflate blocks: valid input for any inflater.
inline Bytes StoredZlib(const Bytes& Raw) {
  Bytes b = {0x78, 0x01};
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min<std::size_t>(Raw.size() - pos, 65535);
    b.push_back(pos + n == Raw.size() ? 1 : 0);
    Put16(b, static_cast<std::uint32_t>(n));
    Put16(b, static_cast<std::uint32_t>(~n & 0xFFFF));
    b.insert(b.end(), Raw.begin() + static_cast<std::ptrdiff_t>(pos), Raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < Raw.size());
  std::uint32_t a = 1, s2 = 0;
  for (std::uint8_t v : Raw) {
    a = (a + v) % 65521;
    s2 = (s2 + a) % 65521;
  }
  Put32BE(b, (s2 << 16) | a);
  return b;
}

inline Bytes PngIhdr(std::uint32_t W, std::uint32_t H, std::uint8_t Depth, std::uint8_t ColorType,
                     std::uint8_t Interlace = 0) {
  Bytes d;
  Put32BE(d, W);
  Put32BE(d, H);
  d.insert(d.end(), {Depth, ColorType, 0, 0, Interlace});
  return PngChunk("IHDR", d);
}

// A PNG file from its IHDR fields, extra chunks before the image data, and the filtered
// scanlines (each starting with its filter byte).
inline Bytes BuildPng(std::uint32_t W, std::uint32_t H, std::uint8_t Depth, std::uint8_t ColorType,
                      const Bytes& Scanlines, const std::vector<Bytes>& Extra = {}, std::uint8_t Interlace = 0) {
  Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Append(b, PngIhdr(W, H, Depth, ColorType, Interlace));
  for (const Bytes& c : Extra) Append(b, c);
  Append(b, PngChunk("IDAT", StoredZlib(Scanlines)));
  Append(b, PngChunk("IEND", {}));
  return b;
}

// Pixel (x, y) as 0xAARRGGBB (alpha 0xFF for pf24bit).
inline std::uint32_t Argb(const TBitmap& b, std::int32_t x, std::int32_t y) {
  const std::uint8_t* p = b.ScanLine(y) + x * b.BytesPerPixel();
  const std::uint32_t a = b.BytesPerPixel() == 4 ? p[3] : 0xFF;
  return (a << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

// All pixels row by row from the top, as 0xAARRGGBB.
inline std::vector<std::uint32_t> Pixels(const TBitmap& b) {
  std::vector<std::uint32_t> out;
  for (std::int32_t y = 0; y < b.Height(); ++y)
    for (std::int32_t x = 0; x < b.Width(); ++x) out.push_back(Argb(b, x, y));
  return out;
}

inline std::string Hex(std::uint32_t v) {
  char s[16];
  std::snprintf(s, sizeof s, "%08X", v);
  return s;
}

}  // namespace lu::test
