/*
 * Builds the whole-stream helpers on the virtual Read, Write and Seek, then implements those three
 * over a byte vector and over a C file. ReadBuffer and WriteBuffer turn a short transfer into an
 * exception, where Read and Write here just return the smaller count. Loading a memory stream goes
 * through a file stream's ReadAll.
 */
#include "platform/core/Stream.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lu {

// Finds the end by seeking there, then puts the position back.
std::int64_t TStream::Size() {
  std::int64_t pos = Seek(0, soCurrent);
  std::int64_t end = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return end;
}

void TStream::ReadBuffer(void* Buffer, std::size_t Count) {
  if (Read(Buffer, Count) != Count) throw EReadError("Stream read error: unexpected end of data");
}

void TStream::WriteBuffer(const void* Buffer, std::size_t Count) {
  if (Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

std::vector<std::uint8_t> TStream::ReadAll() {
  std::vector<std::uint8_t> out;
  // Sized up front where the stream knows what is left: growing by doubling would briefly hold
  // the data one and a half times over (a form file of pictures runs to megabytes). A size that
  // cannot be right (a pipe, or past a gigabyte) is left to growth.
  const std::int64_t position = Position();
  const std::int64_t left = position >= 0 ? Size() - position : -1;
  if (left > 0 && left <= (std::int64_t{1} << 30)) out.reserve(static_cast<std::size_t>(left));
  std::uint8_t chunk[65536];
  for (;;) {
    std::size_t n = Read(chunk, sizeof chunk);
    out.insert(out.end(), chunk, chunk + n);
    // A short read means the end; data of exactly 65536 bytes takes a second read, which returns
    // 0.
    if (n < sizeof chunk) break;
  }
  return out;
}

// A Count of zero or below gathers the rest of Source in memory before writing. Otherwise data
// moves in chunks, 150000 bytes as 65536, 65536 and 18928, and a Source that ends early throws
// with the earlier chunks already written.
std::int64_t TStream::CopyFrom(TStream& Source, std::int64_t Count) {
  if (Count <= 0) {
    auto rest = Source.ReadAll();
    WriteBuffer(rest.data(), rest.size());
    return static_cast<std::int64_t>(rest.size());
  }
  std::uint8_t chunk[65536];
  std::int64_t left = Count;
  while (left > 0) {
    std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, sizeof chunk));
    Source.ReadBuffer(chunk, n);
    WriteBuffer(chunk, n);
    left -= static_cast<std::int64_t>(n);
  }
  return Count;
}

std::size_t TMemoryStream::Read(void* Buffer, std::size_t Count) {
  if (FPos >= FData.size()) return 0;
  std::size_t n = std::min(Count, FData.size() - FPos);
  if (n) std::memcpy(Buffer, FData.data() + FPos, n);
  FPos += n;
  return n;
}

std::size_t TMemoryStream::Write(const void* Buffer, std::size_t Count) {
  if (Count == 0) return 0;
  // The position may lie past the end, and growing then fills the gap with zeros.
  if (FPos + Count > FData.size()) FData.resize(FPos + Count);
  std::memcpy(FData.data() + FPos, Buffer, Count);
  FPos += Count;
  return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  std::int64_t base = Origin == soBeginning ? 0
                      : Origin == soCurrent ? static_cast<std::int64_t>(FPos)
                                            : static_cast<std::int64_t>(FData.size());
  std::int64_t p = base + Offset;
  // Clamped at the start but not at the end: on 10 bytes, soEnd with -3 gives 7 and with -12 gives
  // 0.
  if (p < 0) p = 0;
  FPos = static_cast<std::size_t>(p);
  return p;
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  // A failed open throws before FData is touched, so the old contents stay.
  TFileStream f(FileName, fmOpenRead);
  FData = f.ReadAll();
  FPos = 0;
}

void TMemoryStream::SaveToFile(const std::string& FileName) const {
  SaveBytesAtomically(FileName, FData);
}

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) : FFileName(FileName) {
  FFile = std::fopen(FileName.c_str(), Mode == fmOpenRead ? "rb" : "wb");
  if (FFile == nullptr) {
    std::string why = std::strerror(errno);
    if (Mode == fmOpenRead) throw EFOpenError("Cannot open file \"" + FileName + "\": " + why);
    throw EFCreateError("Cannot create file \"" + FileName + "\": " + why);
  }
}

TFileStream::~TFileStream() {
  // A failure of fclose is dropped here; call Close first to learn of it.
  if (FFile) std::fclose(FFile);
}

void TFileStream::Close() {
  if (!FFile) return;
  bool ok = std::fflush(FFile) == 0;
  // fclose stands before the && so that it runs even after a failed flush.
  ok = (std::fclose(FFile) == 0) && ok;
  // Cleared before the throw, so the destructor does not close the file twice.
  FFile = nullptr;
  if (!ok) throw EWriteError("Cannot write file \"" + FFileName + "\": " + std::strerror(errno));
}

std::size_t TFileStream::Read(void* Buffer, std::size_t Count) {
  return FFile ? std::fread(Buffer, 1, Count, FFile) : 0;
}

std::size_t TFileStream::Write(const void* Buffer, std::size_t Count) {
  // An empty write may come with a null buffer (an empty vector's data()), which fwrite must not see.
  if (!FFile || Count == 0) return 0;
  return std::fwrite(Buffer, 1, Count, FFile);
}

std::int64_t TFileStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  if (!FFile) return 0;
  int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  if (fseeko(FFile, static_cast<off_t>(Offset), whence) != 0) return -1;
  return static_cast<std::int64_t>(ftello(FFile));
}

}  // namespace lu
