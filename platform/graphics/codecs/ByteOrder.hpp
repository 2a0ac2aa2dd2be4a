/*
 * Reads move one position through a borrowed buffer: the number readers call Take, and Take calls
 * Skip, which checks the length before anything is read. The Put functions go the other way and
 * append little-endian bytes to a vector. The reader copies neither the data nor the format name,
 * so both must outlive it.
 */
#pragma once
// Bounds-checked little- and big-endian access to image file bytes. Every decoder reads outside
// input through TByteReader, so a short or lying file ends in EInvalidGraphic, never a read past
// the buffer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Exceptions.hpp"

namespace lu {

// Raises EInvalidGraphic("Invalid <Format> image: <What>").
[[noreturn]] inline void FailImage(const char* Format, const std::string& What) {
  throw EInvalidGraphic(std::string("Invalid ") + Format + " image: " + What);
}

class TByteReader {
 public:
  TByteReader(const std::uint8_t* Data, std::size_t Size, const char* Format)
      : FData(Data), FSize(Size), FFormat(Format) {}

  std::size_t Position() const { return FPos; }
  std::size_t Size() const { return FSize; }
  std::size_t Remaining() const { return FSize - FPos; }
  const char* Format() const { return FFormat; }

  void Seek(std::size_t Pos) {
    // A position equal to the size is accepted: it is the end of the data, with nothing remaining.
    if (Pos > FSize) FailImage(FFormat, "data is truncated");
    FPos = Pos;
  }
  void Skip(std::size_t Count) {
    // Compared with what remains instead of testing FPos + Count, which could wrap around for a
    // huge Count. FPos never passes FSize, so Remaining cannot underflow.
    if (Count > Remaining()) FailImage(FFormat, "data is truncated");
    FPos += Count;
  }
  // The next Count bytes, consumed.
  const std::uint8_t* Take(std::size_t Count) {
    const std::uint8_t* p = FData + FPos;
    Skip(Count);
    return p;
  }
  std::uint8_t U8() { return *Take(1); }
  std::uint16_t U16() {
    const std::uint8_t* p = Take(2);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
  }
  std::uint32_t U32() {
    const std::uint8_t* p = Take(4);
    // Each byte is widened to unsigned first; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::uint32_t U32BE() {
    const std::uint8_t* p = Take(4);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
  }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
  const char* FFormat;
};

inline void PutU8(std::vector<std::uint8_t>& Out, std::uint8_t v) { Out.push_back(v); }
inline void PutU16(std::vector<std::uint8_t>& Out, std::uint16_t v) {
  Out.push_back(static_cast<std::uint8_t>(v));
  Out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(std::vector<std::uint8_t>& Out, std::uint32_t v) {
  // Lowest byte first: 40 is stored as 28 00 00 00 in hexadecimal.
  for (int i = 0; i < 4; ++i) Out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutI32(std::vector<std::uint8_t>& Out, std::int32_t v) { PutU32(Out, static_cast<std::uint32_t>(v)); }

}  // namespace lu
