/*
 * Hands a form's text to its reader as a view, FText, of which the window is the part from FBegin
 * on. For a text in memory nothing is ever read or copied. For a stream, Head and Slide call
 * ReadMore, which appends to FBuffer and points FText at it again, so a view returned earlier is
 * stale after the next call.
 */
#include "platform/streaming/FormInput.hpp"

#include <algorithm>
#include <cstring>

#include "platform/core/Stream.hpp"
#include "platform/streaming/FormParser.hpp"

namespace lu {

void ThrowFormTooLarge(const std::string& SourceName, std::int64_t MaxBytes) {
  ThrowFormError(SourceName, TTextPos{1, 1},
                 "the file is larger than the limit of " + std::to_string(MaxBytes) +
                     " bytes for a form (TFormLimits::MaxFileBytes)");
}

TFormInput::TFormInput(std::string_view Text) : FText(Text) {}

TFormInput::TFormInput(TStream& Stream, const std::string& SourceName, std::int64_t MaxBytes, std::size_t ChunkBytes)
    : FStream(&Stream), FSource(SourceName), FMaxBytes(std::max<std::int64_t>(MaxBytes, 0)),
      FChunk(std::max<std::size_t>(ChunkBytes, 1)) {}

std::string_view TFormInput::Head(std::size_t Bytes) {
  while (FText.size() - FBegin < Bytes && !Complete()) ReadMore(Bytes - (FText.size() - FBegin));
  return FText.substr(FBegin, Bytes);
}

std::string_view TFormInput::Slide(std::size_t Consumed, std::size_t Want) {
  // Clamped, so consuming more than is there leaves an empty window.
  FBegin = std::min(FBegin + Consumed, FText.size());
  if (Complete() || FText.size() - FBegin >= Want) return FText.substr(FBegin);
  // What is kept moves to the front, so the buffer never grows past the window and one chunk.
  const std::size_t keep = FText.size() - FBegin;
  if (keep > 0 && FBegin > 0) std::memmove(FBuffer.data(), FBuffer.data() + FBegin, keep);
  FBegin = 0;
  // ReadMore appends at FText.size(), so FText must shrink to the kept bytes first.
  FText = std::string_view(FBuffer.data(), keep);
  while (FText.size() < Want && !Complete()) ReadMore(FChunk);
  return FText;
}

void TFormInput::ReadMore(std::size_t Ask) {
  // One byte past the limit is enough to know the file is too large; nothing further is read.
  const auto left = static_cast<std::uint64_t>(FMaxBytes - FRead) + 1;
  Ask = static_cast<std::size_t>(std::min<std::uint64_t>(Ask, left));
  const std::size_t filled = FText.size();
  if (FBuffer.size() < filled + Ask) FBuffer.resize(filled + Ask);
  const std::size_t n = FStream->Read(FBuffer.data() + filled, Ask);
  FRead += static_cast<std::int64_t>(n);
  FText = std::string_view(FBuffer.data(), filled + n);
  // A short read is not the end; only a read of 0 bytes is.
  if (n == 0) FEnded = true;
  if (FRead > FMaxBytes) ThrowFormTooLarge(FSource, FMaxBytes);
}

}  // namespace lu
