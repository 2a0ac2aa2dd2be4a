// A form read from a stream a chunk at a time parses to exactly what the whole text parses to
// (the same tree, the same positions, the same errors), wherever the chunks' edges fall; and the
// stream is read only as far as the limits allow.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Stream.hpp"
#include "platform/streaming/FormInput.hpp"
#include "platform/streaming/FormParser.hpp"
#include "platform/streaming/FormPrinter.hpp"
#include "platform/streaming/FormReader.hpp"
#include "streaming/TestClasses.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu {
namespace {

struct TParsed {
  TFormObject Tree;
  std::string Error;  // the EReadError's message, or "" when the text parsed
};

template <class F>
TParsed Parse(F&& Run) {
  TParsed r;
  try {
    r.Tree = Run();
  } catch (const EReadError& e) {
    r.Error = e.Message();
  }
  return r;
}

TParsed ParseWhole(const std::string& Text) {
  return Parse([&] { return ParseFormText(Text, "t.dfm"); });
}

TParsed ParseInChunks(const std::string& Text, std::size_t Chunk) {
  TMemoryStream stream(std::vector<std::uint8_t>(Text.begin(), Text.end()));
  TFormInput input(stream, "t.dfm", std::int64_t{1} << 30, Chunk);
  return Parse([&] { return ParseFormText(input, "t.dfm"); });
}

// Every chunk size up to a few more than the longest token, so that each token, hex pair,
// string piece and line break meets an edge at each of its offsets, and a large one.
void ExpectSameInEveryChunking(const std::string& Text, std::size_t MaxChunk) {
  const TParsed whole = ParseWhole(Text);
  std::vector<std::size_t> chunks;
  for (std::size_t c = 1; c <= MaxChunk; ++c) chunks.push_back(c);
  chunks.push_back(4093);
  chunks.push_back(kFormChunkBytes);
  for (const std::size_t chunk : chunks) {
    const TParsed part = ParseInChunks(Text, chunk);
    EXPECT_EQ(part.Error, whole.Error) << "chunk " << chunk << " of:\n" << Text;
    EXPECT_TRUE(part.Tree == whole.Tree) << "chunk " << chunk << " of:\n" << Text;
  }
}

TEST(FormInput, EveryTokenParsesAlikeWhereverAChunkEnds) {
  const char* texts[] = {
      // Every kind of value, with CRLF line ends (positions count lines by LF).
      "object Form1: TForm\r\n"
      "  Left = -12\r\n"
      "  Tag = 9223372036854775807\r\n"
      "  Color = $FF00000F\r\n"
      "  Ratio = 1.5E+3\r\n"
      "  Small = -2.5e-1\r\n"
      "  Font.Name = 'it''s'#13#10'x'#$41\r\n"
      "  Hint = 'ab' +\r\n    'cd'\r\n"
      "  Anchors = [akLeft, akTop]\r\n"
      "  List = (1 'two' three)\r\n"
      "  Items = <\r\n    item\r\n      Value = 1\r\n    end>\r\n"
      "  Data = {\r\n    0C0A0000424D\r\n    ff 0a}\r\n"
      "  Empty = {}\r\n"
      "  object Child1: TWidget [3]\r\n  end\r\n"
      "end\r\n",
      // Names and numbers that need look-ahead: a dot before an identifier, an exponent or not.
      "inherited F: TForm\n  A.B.C = 12e\nend\n",
      "object F: TForm\n  A = 1e+\nend\n",
      "object F: TForm\n  A = 7.x\nend\n",
      "object F: TForm\n  A = 3.25\nend",
      // Errors, each at a position that a chunk's edge may split from what precedes it.
      "object F: TForm\n  S = 'never closed\nend\n",
      "object F: TForm\n  S = 'ends at the end",
      "object F: TForm\n  D = {0A0B0",
      "object F: TForm\n  D = {0A0B0}\nend\n",
      "object F: TForm\n  D = {0A\r\n  0Bxy}\nend\n",
      "object F: TForm\n  N = 12abc\nend\n",
      "object F: TForm\n  N = 99999999999999999999\nend\n",
      "object F: TForm\n  C = #\nend\n",
      "object F: TForm\n  H = $\nend\n",
      "object F: TForm\n  A = 1\nend\nextra",
      "object F: TForm\n  A = 1\r\n",
      "",
      "   \r\n",
  };
  for (const char* text : texts) ExpectSameInEveryChunking(text, 24);
}

// Binary values longer than what is in sight are gathered in pieces: their bytes must come out
// whole and in order, with any layout of line breaks inside.
TEST(FormInput, BinaryDataLongerThanAChunkKeepsEveryByte) {
  std::vector<std::uint8_t> bytes(200000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 256);
  TFormObject tree;
  tree.Name = "F";
  tree.ClassName = "TForm";
  TFormProperty data;
  data.Name = "Data";
  data.Value = TFormValue::Binary(bytes);
  tree.Properties.push_back(data);
  const std::string text = PrintFormText(tree);
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{63}, std::size_t{4096}, kFormChunkBytes}) {
    const TParsed part = ParseInChunks(text, chunk);
    ASSERT_EQ(part.Error, "") << chunk;
    ASSERT_EQ(part.Tree.Properties.size(), 1u);
    EXPECT_TRUE(part.Tree.Properties[0].Value.Bytes == bytes) << chunk;
  }
  EXPECT_TRUE(ParseInChunks(text, 777).Tree == ParseWhole(text).Tree);
}

std::string ReadFile(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The project's own form files (pictures, every control, bad ones) in small and odd chunks.
TEST(FormInput, TheProjectsFormFilesParseAlikeInChunks) {
  std::size_t files = 0;
  for (const char* folder : {"examples", "tests/e2e", "fuzz/seeds"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(LUMIRA_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".dfm") continue;
      ++files;
      const std::string text = ReadFile(entry.path());
      const TParsed whole = ParseWhole(text);
      for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4093}}) {
        const TParsed part = ParseInChunks(text, chunk);
        EXPECT_EQ(part.Error, whole.Error) << entry.path() << " in chunks of " << chunk;
        EXPECT_TRUE(part.Tree == whole.Tree) << entry.path() << " in chunks of " << chunk;
      }
    }
  }
  EXPECT_GT(files, 0u) << "no form files under " << LUMIRA_SOURCE_DIR;
}

// A stream that may hide its size, and counts what was read from it.
class TCountingStream : public TMemoryStream {
 public:
  TCountingStream(const std::string& Text, bool TellsSize)
      : TMemoryStream(std::vector<std::uint8_t>(Text.begin(), Text.end())), FTellsSize(TellsSize) {}
  std::size_t Read(void* Buffer, std::size_t Count) override {
    const std::size_t n = TMemoryStream::Read(Buffer, Count);
    BytesRead += n;
    return n;
  }
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override {
    return FTellsSize ? TMemoryStream::Seek(Offset, Origin) : -1;
  }
  std::size_t BytesRead = 0;

 private:
  bool FTellsSize;
};

class FormStreamTest : public test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    test_classes::RegisterTestClasses();
  }
};

TEST_F(FormStreamTest, AStreamIsReadNoFurtherThanTheLimitAndRefusedFromItsSizeWhenItTellsIt) {
  const std::string text = "object W1: TWidget\n  Size = 1\nend\n" + std::string(100000, ' ');
  TFormReadOptions options;
  options.Limits.MaxFileBytes = 5000;
  const std::string expected = "s.dfm:1:1: the file is larger than the limit of 5000 bytes for a form (TFormLimits::MaxFileBytes)";
  for (const bool tellsSize : {true, false}) {
    TCountingStream stream(text, tellsSize);
    test_classes::TWidget root(nullptr);
    try {
      ReadFormFromStream(root, stream, "s.dfm", options);
      ADD_FAILURE() << "read";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), expected);
    }
    // Told the size, the head alone is read; otherwise one byte past the limit shows it.
    EXPECT_EQ(stream.BytesRead, tellsSize ? 4096u : 5001u);
    EXPECT_EQ(root.ComponentCount(), 0);
  }
  options.Limits.MaxFileBytes = 200000;
  TCountingStream stream(text, false);
  auto root = CreateFormFromStream(stream, "s.dfm", options);
  EXPECT_EQ(root->Name(), "W1");
}

TEST_F(FormStreamTest, AStreamIsReadFromItsPositionAndErrorsNameTheSource) {
  const std::string junk = "not a form ";
  const std::string form = "object W1: TWidget\n  Size = 7\n  object W2: TWidget\n    Size = 'x'\n  end\nend\n";
  TMemoryStream stream(std::vector<std::uint8_t>(junk.begin(), junk.end()));
  stream.Seek(0, soEnd);
  stream.WriteBuffer(form.data(), form.size());
  stream.SetPosition(static_cast<std::int64_t>(junk.size()));
  test_classes::TWidget root(nullptr);
  try {
    ReadFormFromStream(root, stream, "mem.dfm");
    ADD_FAILURE() << "read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message().rfind("mem.dfm:4:12: W1.W2.Size: ", 0), 0u) << e.Message();
  }
  EXPECT_EQ(root.ComponentCount(), 0) << "nothing half-built";
}

}  // namespace
}  // namespace lu
