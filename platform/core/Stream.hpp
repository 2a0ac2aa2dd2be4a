#pragma once
// Byte streams in the component library's shape: graphics load from and save to a TStream, and the
// form reader and writer work on one. Positions and sizes are 64-bit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Object.hpp"

namespace lu {

enum TSeekOrigin : std::uint8_t { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  std::string ClassName() const override { return "TStream"; }

  // Reads up to Count bytes; returns how many were read (fewer only at the end of the stream).
  virtual std::size_t Read(void* Buffer, std::size_t Count) = 0;
  // Writes Count bytes or throws EWriteError.
  virtual std::size_t Write(const void* Buffer, std::size_t Count) = 0;
  virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) = 0;

  std::int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(std::int64_t p) { Seek(p, soBeginning); }
  virtual std::int64_t Size();

  // Reads exactly Count bytes or throws EReadError ("Stream read error").
  void ReadBuffer(void* Buffer, std::size_t Count);
  void WriteBuffer(const void* Buffer, std::size_t Count);
  // The rest of the stream from the current position.
  std::vector<std::uint8_t> ReadAll();
  // Copies Count bytes from Source (all of it from its current position when Count is 0).
  std::int64_t CopyFrom(TStream& Source, std::int64_t Count);
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> data) : FData(std::move(data)) {}
  std::string ClassName() const override { return "TMemoryStream"; }

  std::size_t Read(void* Buffer, std::size_t Count) override;
  std::size_t Write(const void* Buffer, std::size_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(FData.size()); }

  const std::vector<std::uint8_t>& Data() const { return FData; }
  std::vector<std::uint8_t>& Data() { return FData; }
  void Clear() {
    FData.clear();
    FPos = 0;
  }
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName) const;

 private:
  std::vector<std::uint8_t> FData;
  std::size_t FPos = 0;
};

enum TFileMode : std::uint8_t { fmOpenRead, fmCreate };

class TFileStream : public TStream {
 public:
  // fmOpenRead raises EFOpenError naming the file and the system's reason; fmCreate EFCreateError.
  TFileStream(const std::string& FileName, TFileMode Mode);
  ~TFileStream() override;
  std::string ClassName() const override { return "TFileStream"; }

  std::size_t Read(void* Buffer, std::size_t Count) override;
  std::size_t Write(const void* Buffer, std::size_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  const std::string& FileName() const { return FFileName; }
  // Flushes and closes, throwing EWriteError when the data could not all be written.
  void Close();

 private:
  std::string FFileName;
  std::FILE* FFile = nullptr;
};

// Writes a file through a temporary beside it, flushed to the disk, and renames it into place, so
// a failure part way leaves the old file as it was. The file keeps its permissions (and owner,
// where the process may set it); a symbolic link stays a link and the file it names is replaced.
// Temporaries that killed saves of the same file left behind are removed. Failures raise
// EFCreateError or EWriteError naming the file and the system's reason ("No space left on
// device"). Write is called with a stream that collects the bytes first.
template <typename WriteFn>
void SaveFileAtomically(const std::string& FileName, WriteFn&& Write);
void SaveBytesAtomically(const std::string& FileName, const std::vector<std::uint8_t>& Bytes);

}  // namespace lu

#include "platform/core/Stream_impl.hpp"
