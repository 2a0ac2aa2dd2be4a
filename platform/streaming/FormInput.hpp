#pragma once
// Where the form parser's text comes from: a text already in memory, used in place, or a stream
// read a chunk at a time. A form file of pictures is mostly their hex digits, twice the size of
// the data, so reading it whole before parsing held the file beside everything parsed from it.
// The parser sees a window of the text that it slides forward as it goes; what it has passed is
// dropped, and a stream's window stays about one chunk long.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lu {

class TStream;

constexpr std::size_t kFormChunkBytes = std::size_t{64} << 10;

// Raises EReadError "SOURCE:1:1: the file is larger than the limit of MAX bytes ...".
[[noreturn]] void ThrowFormTooLarge(const std::string& SourceName, std::int64_t MaxBytes);

class TFormInput {
 public:
  explicit TFormInput(std::string_view Text);
  // Reads Stream from its current position, never further than MaxBytes and one byte (which tells
  // that it is larger: ThrowFormTooLarge). Each read asks for ChunkBytes (at least 1); tests make it
  // tiny so that every token of a text meets a chunk's edge somewhere.
  TFormInput(TStream& Stream, const std::string& SourceName, std::int64_t MaxBytes,
             std::size_t ChunkBytes = kFormChunkBytes);
  TFormInput(const TFormInput&) = delete;
  TFormInput& operator=(const TFormInput&) = delete;

  // The first Bytes of the text (fewer when it is shorter), read with reads of no more than that.
  std::string_view Head(std::size_t Bytes);
  // Drops the first Consumed bytes of the window and reads on until the window holds at least
  // Want bytes or the text has ended; returns the new window, which starts at the first byte kept.
  std::string_view Slide(std::size_t Consumed, std::size_t Want);
  // The window holds all of the text that is left: sliding reads nothing more.
  bool Complete() const { return FStream == nullptr || FEnded; }
  std::size_t ChunkBytes() const { return FChunk; }

 private:
  void ReadMore(std::size_t Ask);

  std::string_view FText;  // the whole text (memory) or the buffer's filled part (stream)
  std::size_t FBegin = 0;  // where the window starts in FText
  TStream* FStream = nullptr;
  std::string FSource;
  std::int64_t FMaxBytes = 0;
  std::int64_t FRead = 0;
  std::size_t FChunk = kFormChunkBytes;
  bool FEnded = false;
  std::vector<char> FBuffer;
};

}  // namespace lu
