// Strings beyond code page 1252 in form files: #codes read and written in either code page.
#include <gtest/gtest.h>

#include <string>

#include "platform/streaming/FormParser.hpp"
#include "platform/streaming/FormPrinter.hpp"
#include "support/CodePageScope.hpp"

namespace lu {
namespace {

using test::TCodePageScope;

std::string ReadString(const std::string& spelling) {
  TFormObject o = ParseFormText("object A: TX\n  P = " + spelling + "\nend\n", "t.dfm");
  return o.Properties.at(0).Value.Text;
}

std::string Written(const std::string& text) { return FormatFormValue(TFormValue::String(text), 1); }

struct TReadCase {
  const char* Spelling;
  std::string Cp1252;  // what code page 1252 reads
  std::string Utf8;    // what the UTF-8 code page reads
};

TEST(FormStrings, CodesReadAsTheSameCharactersInEitherCodePage) {
  const TReadCase cases[] = {
      {"'Gr'#246#223'e'", "Gr\xF6\xDF" "e", "Gr\xC3\xB6\xC3\x9F" "e"},
      {"#128", "\x80", "\xE2\x82\xAC"},   // the default writer's euro sign
      {"#8364", "\x80", "\xE2\x82\xAC"},  // the euro sign as a code point
      {"#$20AC", "\x80", "\xE2\x82\xAC"},
      {"#129", "\x81", "\xC2\x81"},       // unassigned in 1252: the C1 control of that number
      {"'a'#9'b'", "a\tb", "a\tb"},
  };
  for (const TReadCase& c : cases) {
    SCOPED_TRACE(c.Spelling);
    EXPECT_EQ(ReadString(c.Spelling), c.Cp1252);
    TCodePageScope utf8(cpUtf8);
    EXPECT_EQ(ReadString(c.Spelling), c.Utf8);
  }
}

TEST(FormStrings, CodePointsBeyondTheCodePageAreCharactersOnlyInUtf8) {
  {
    TCodePageScope utf8(cpUtf8);
    EXPECT_EQ(ReadString("#1090#1077#1082#1089#1090"), "\xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82");
    EXPECT_EQ(ReadString("'x'#12354"), "x\xE3\x81\x82");
    EXPECT_EQ(ReadString("#128512"), "\xF0\x9F\x98\x80");
  }
  const struct {
    const char* Spelling;
    TCodePage CodePage;
    const char* Message;
  } refused[] = {
      {"#1090", cpWindows1252, "#1090 has no character in code page 1252"},
      {"#55296", cpUtf8, "#55296 is not a Unicode character"},
      {"#1114112", cpUtf8, "#1114112 is not a Unicode character"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.Spelling);
    TCodePageScope scope(r.CodePage);
    try {
      ReadString(r.Spelling);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find("t.dfm:2:7: "), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(r.Message), std::string::npos) << e.Message();
    }
  }
}

TEST(FormStrings, CodePage1252WritesWhatItAlwaysWrote) {
  EXPECT_EQ(Written("Gr\xF6\xDF" "e \x80"), "'Gr'#246#223'e '#128");
  EXPECT_EQ(Written("it's\r\n"), "'it''s'#13#10");
}

struct TWriteCase {
  const char* Name;
  std::string Utf8;
  std::string Spelling;
};

TEST(FormStrings, Utf8WritesCodePointsAndReadsThemBack) {
  TCodePageScope utf8(cpUtf8);
  const TWriteCase cases[] = {
      {"Latin", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC", "'Gr'#246#223'e '#8364"},
      {"Cyrillic", "\xD0\x96\xD1\x83\xD0\xBA", "#1046#1091#1082"},
      {"Japanese", "\xE6\x97\xA5'", "#26085''''"},
      {"Controls", "a\tb", "'a'#9'b'"},
      {"ReplacementCharacterItself", "\xEF\xBF\xBD", "#65533"},
      // What no code brings back stays as its bytes: a malformed byte, a C1 control.
      {"MalformedByte", "a\xFF" "b", "'a\xFF" "b'"},
      {"C1Control", "\xC2\x80", "'\xC2\x80'"},
  };
  for (const TWriteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string spelling = Written(c.Utf8);
    EXPECT_EQ(spelling, c.Spelling);
    EXPECT_EQ(ReadString(spelling), c.Utf8);
  }
}

// A file written in one code page reads back as the same characters in the other, for text
// both can hold.
TEST(FormStrings, FilesCrossBetweenTheCodePages) {
  const std::string cp1252 = "Gr\xF6\xDF" "e \x80 \x93quoted\x94";
  const std::string utf8 = "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D";
  const std::string fromDefault = Written(cp1252);
  std::string fromUtf8;
  {
    TCodePageScope scope(cpUtf8);
    fromUtf8 = Written(utf8);
    EXPECT_EQ(ReadString(fromDefault), utf8);
  }
  EXPECT_EQ(ReadString(fromUtf8), cp1252);
}

TEST(FormStrings, LongStringsSplitBetweenCharacters) {
  TCodePageScope utf8(cpUtf8);
  std::string text = "a";
  for (int i = 0; i < 100; ++i) text += "\xD0\xB6";  // 201 bytes: a cut every 64 would split one
  const std::string spelling = Written(text);
  EXPECT_EQ(spelling.find('\''), spelling.find("'a'"));  // no raw bytes: every piece is whole
  EXPECT_EQ(ReadString(spelling), text);
}

}  // namespace
}  // namespace lu
