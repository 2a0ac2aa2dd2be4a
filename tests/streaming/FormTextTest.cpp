/*
 * Checks the form text parser and printer against each other and against fixed spellings. Short
 * property values go through ParseOneValue, which wraps them in a one-property object, while
 * larger trees, malformed input and extreme nesting go straight to ParseFormText. The tables pair
 * a text with the value, or with the position and message, it must give. The last tests run the
 * other way: a tree or a float is printed, parsed again and compared, so a change to the spelling
 * on one side alone shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/streaming/FormParser.hpp"
#include "platform/streaming/FormPrinter.hpp"

namespace lu {
namespace {

TFormValue ParseOneValue(const std::string& text) {
  TFormObject o = ParseFormText("object A: TX\n  P = " + text + "\nend\n", "t.dfm");
  EXPECT_EQ(o.Properties.size(), 1u);
  return o.Properties.at(0).Value;
}

// Type decides which of the last three fields is compared; the others are fillers. Str serves both
// strings and identifiers, since the parser puts both in Text.
struct ScalarCase {
  const char* Text;
  TFormValueType Type;
  std::int64_t Int;
  double Float;
  const char* Str;
};

TEST(FormText, ParsesEveryScalarForm) {
  // $FF00000F must come back as -16777201: eight hex digits with the top bit set are taken as a
  // negative 32-bit number, whereas $1F is simply 31. INT64_MIN is listed because its digits
  // without the sign, 9223372036854775808, are one more than INT64_MAX, so the range check has to
  // take the minus into account.
  const ScalarCase cases[] = {
      {"12", fvInteger, 12, 0, ""},
      {"-7", fvInteger, -7, 0, ""},
      {"$1F", fvInteger, 31, 0, ""},
      {"$FF00000F", fvInteger, static_cast<std::int32_t>(0xFF00000Fu), 0, ""},  // a 32-bit pattern
      {"-2147483648", fvInteger, -2147483648LL, 0, ""},
      {"9223372036854775807", fvInteger, INT64_MAX, 0, ""},
      {"-9223372036854775808", fvInteger, INT64_MIN, 0, ""},
      {"1.5", fvFloat, 0, 1.5, ""},
      {"1.5E3", fvFloat, 0, 1500, ""},
      {"-2.5e-1", fvFloat, 0, -0.25, ""},
      {"'it''s'", fvString, 0, 0, "it's"},
      {"#13#10", fvString, 0, 0, "\r\n"},
      {"'a'#9'b'", fvString, 0, 0, "a\tb"},
      {"'ab' +\n    'cd'", fvString, 0, 0, "abcd"},
      {"''", fvString, 0, 0, ""},
      {"#$41", fvString, 0, 0, "A"},
      {"clRed", fvIdent, 0, 0, "clRed"},
  };
  for (const ScalarCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TFormValue v = ParseOneValue(c.Text);
    // Stops here on a wrong type, because the branches below pick the member to compare by the
    // expected type.
    ASSERT_EQ(v.Type, c.Type);
    if (c.Type == fvInteger) {
      EXPECT_EQ(v.Int, c.Int);
    } else if (c.Type == fvFloat) {
      // Allows a few units in the last place; exact round trips are tested in
      // FloatsPrintSoTheyReadBackExactly.
      EXPECT_DOUBLE_EQ(v.Float, c.Float);
    } else {
      EXPECT_EQ(v.Text, c.Str);
    }
  }
}

TEST(FormText, ParsesStructuredValuesObjectsAndDottedNames) {
  // One text covers the bracketed forms, dotted names and the three object kinds. The hex data is
  // split over two lines and mixes letter case, and the single end> closes both the item and the
  // collection.
  TFormObject o = ParseFormText(
      "inherited Form1: TForm1\n"
      "  Font.Name = 'Tahoma'\n"
      "  Anchors = [akLeft, akTop]\n"
      "  Empty = []\n"
      "  Pic.Data = {\n    0A0b\n    FF}\n"
      "  Lines = (\n    'a'\n    1)\n"
      "  Items = <\n    item\n      Width = 3\n    end>\n"
      "  object Child: TChild\n  end\n"
      "  inline Frame: TFrame\n    object Inner: TChild\n    end\n  end\n"
      "end\n",
      "t.dfm");
  EXPECT_EQ(o.Kind, fokInherited);
  EXPECT_EQ(o.Name, "Form1");
  EXPECT_EQ(o.ClassName, "TForm1");
  // Six counts the properties of Form1 itself: Width belongs to the collection item, and the
  // nested objects go to Children. It is an ASSERT because the lines below index up to 5.
  ASSERT_EQ(o.Properties.size(), 6u);
  EXPECT_EQ(o.Properties[0].Name, "Font.Name");
  EXPECT_EQ(o.Properties[1].Value.SetItems, (std::vector<std::string>{"akLeft", "akTop"}));
  EXPECT_TRUE(o.Properties[2].Value.SetItems.empty());
  EXPECT_EQ(o.Properties[3].Name, "Pic.Data");
  EXPECT_EQ(o.Properties[3].Value.Bytes, (std::vector<std::uint8_t>{0x0A, 0x0B, 0xFF}));
  EXPECT_EQ(o.Properties[4].Value.Items.size(), 2u);
  ASSERT_EQ(o.Properties[5].Value.CollectionItems.size(), 1u);
  // Each collection item is itself a list of properties, so [0][0] is the first property of the
  // first item.
  EXPECT_EQ(o.Properties[5].Value.CollectionItems[0][0].Name, "Width");
  ASSERT_EQ(o.Children.size(), 2u);
  EXPECT_EQ(o.Children[1].Kind, fokInline);
  EXPECT_EQ(o.Children[1].Children[0].Name, "Inner");
  // Positions count from 1 and include the indentation. In "  Anchors = [akLeft, akTop]" the name
  // starts at column 3 and the opening bracket, where the value starts, is at column 13.
  EXPECT_EQ(o.Properties[1].Pos.Line, 3);
  EXPECT_EQ(o.Properties[1].Pos.Column, 3);
  EXPECT_EQ(o.Properties[1].Value.Pos.Column, 13);
}

struct MalformedCase {
  const char* Text;
  const char* Where;    // "line:column"
  const char* Message;  // part of the message
};

TEST(FormText, MalformedTextIsReportedWithItsPosition) {
  // The position is that of the offending character where there is one: in "  P = {0A0}" the odd
  // digit count is noticed at the closing brace, column 11, and in 12abc at the letter a, column
  // 9. Something left open, such as a string or a brace, is reported where it began, at column 7.
  // When a token is missing, the position is that of whatever stands there instead, even on the
  // next line or at the end of the text.
  const MalformedCase cases[] = {
      {"", "1:1", "expected 'object'"},
      {"object A: TX\n", "2:1", "expected a property name, 'object' or 'end'"},
      {"object A: TX\n  P = 'abc\nend\n", "2:7", "unterminated string"},
      {"object A: TX\n  P = {0A0}\nend\n", "2:11", "odd number of hex digits"},
      {"object A: TX\n  P = {0G}\nend\n", "2:9", "expected a hex digit"},
      {"object A: TX\n  P = {0A\n", "2:7", "not closed"},
      {"object A: TX\n  P = 99999999999999999999\nend\n", "2:7", "out of range"},
      {"object A: TX\n  P = 9223372036854775808\nend\n", "2:7", "out of range"},
      {"object A: TX\n  P = #256\nend\n", "2:7", "#256 has no character in code page 1252"},
      {"object A: TX\n  P = [a b]\nend\n", "2:10", "expected ','"},
      {"object A: TX\n  P = 'a' +\nend\n", "3:1", "expected a string after '+'"},
      {"object A: TX\n  P = 12abc\nend\n", "2:9", "after a number"},
      {"object A: TX\n  P = ~\nend\n", "2:7", "unexpected character '~'"},
      {"object A: TX\n  P = \x01\nend\n", "2:7", "unexpected character #1"},
      {"object A: TX\nend\nextra", "3:1", "expected the end of the file"},
      {"object A: TX\n  P =\n", "3:1", "expected a value"},
      {"object A: TX\n  P = Font.Name\nend\n", "2:7", "expected a value"},
      {"object : TX\nend\n", "1:8", "expected a component name"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      ParseFormText(c.Text, "bad.dfm");
      // Reached when the parser accepts the text, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      // rfind with start 0 can match at the very beginning alone, so this demands that the message
      // opens with file, line and column.
      EXPECT_EQ(e.Message().rfind(std::string("bad.dfm:") + c.Where + ": ", 0), 0u) << e.Message();
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
  }
}

TEST(FormText, DeepNestingIsRefusedNotOverflowed) {
  // Objects and lists nest by different routes, so each gets its own text of 100000 levels. A
  // parser that recursed without a limit would exhaust the stack and end the whole test program
  // instead of throwing.
  std::string objects, lists;
  for (int i = 0; i < 100000; ++i) objects += "object A: TX\n";
  EXPECT_THROW(ParseFormText(objects, "deep.dfm"), EReadError);
  lists = "object A: TX\n  P = " + std::string(100000, '(');
  EXPECT_THROW(ParseFormText(lists, "deep.dfm"), EReadError);
  // At the limit itself the text still parses.
  std::string ok;
  // The outermost object counts as a level too, so exactly kMaxFormNesting objects, each with its
  // end, must be accepted.
  for (int i = 0; i < kMaxFormNesting; ++i) ok += "object A: TX\n";
  for (int i = 0; i < kMaxFormNesting; ++i) ok += "end\n";
  EXPECT_NO_THROW(ParseFormText(ok, "ok.dfm"));
}

TEST(FormText, PrintedTextHasTheWritersLayoutAndParsesBackToTheSameTree) {
  TFormObject root;
  root.Name = "Form1";
  root.ClassName = "TForm";
  std::string bytes;
  // Holds each byte value once, so control characters, the quote and the upper half all pass
  // through the writer's quoting and # codes.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  std::vector<std::uint8_t> binary(40);
  // The steps of 7 make a recognisable start, 00 07 0E 15, and wrap past 255 from index 37 on,
  // where 259 becomes 3.
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<std::uint8_t>(i * 7);
  root.Properties = {{"Caption", {}, TFormValue::String("it's")},
                     {"Every", {}, TFormValue::String(bytes)},
                     {"Big", {}, TFormValue::Integer(-5)},
                     {"Ratio", {}, TFormValue::Real(1e20)},
                     {"Anchors", {}, TFormValue::Set({"akLeft", "akTop"})},
                     {"Pic.Data", {}, TFormValue::Binary(binary)}};
  TFormObject child;
  child.Name = "B";
  child.ClassName = "TB";
  child.Properties = {{"Tab", {}, TFormValue::String("a\tb")}};
  root.Children.push_back(child);

  std::string text = PrintFormText(root);
  EXPECT_NE(text.find("  Caption = 'it''s'\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Ratio = 1.0E20\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Anchors = [akLeft, akTop]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Pic.Data = {\n    00070E15"), std::string::npos) << text;
  // The child follows the properties of its owner, indented two more spaces, and the text ends
  // with the root's own end.
  EXPECT_NE(text.find("  object B: TB\n    Tab = 'a'#9'b'\n  end\nend\n"), std::string::npos) << text;
  // Binary lines hold 64 hex digits: 40 bytes give one full line and one of 16 digits.
  std::size_t open = text.find("{\n") + 2;
  std::size_t firstEnd = text.find('\n', open);
  // The 4 is the indentation in front of the digits.
  EXPECT_EQ(firstEnd - open, 4u + 64u);

  TFormObject back = ParseFormText(text, "round.dfm");
  ASSERT_EQ(back.Properties.size(), root.Properties.size());
  EXPECT_EQ(back.Properties[0].Value.Text, "it's");
  EXPECT_EQ(back.Properties[1].Value.Text, bytes);
  EXPECT_EQ(back.Properties[2].Value.Int, -5);
  EXPECT_EQ(back.Properties[3].Value.Float, 1e20);
  EXPECT_EQ(back.Properties[5].Value.Bytes, binary);
  EXPECT_EQ(back.Children.at(0).Properties.at(0).Value.Text, "a\tb");
  // Also covers what the comparisons above leave out, such as the Anchors set and the names of the
  // objects.
  EXPECT_EQ(PrintFormText(back), text);
}

TEST(FormText, FloatsPrintSoTheyReadBackExactly) {
  // Compared with plain equality, so a lost digit counts as a failure. Six significant digits, for
  // instance, would turn 123456789.125 into 123457000.
  for (double v : {0.1, 1.0 / 3, -2.5, 1e-300, 123456789.125, 0.0}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(ParseOneValue(FormatFormFloat(v)).Float, v);
  }
}

}  // namespace
}  // namespace lu
