/*
 * Checks how a TLuLabel paints its two texts, mostly by comparing pixels. For shortening, the
 * label under test sits above a second label that has no ellipsis mode and is given the already
 * shortened texts; both must look the same. Other tests count pixels near the text colours in
 * areas worked out with WidthOf. That measures with the form's font, so these tests rely on the
 * labels drawing with the same font. Messages have to be handled before a capture, or the labels
 * have not been painted yet.
 */
#include "buttons/LuLabel.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "buttons/ButtonTestSupport.hpp"
#include "platform/text/TextCharacters.hpp"
#include "support/CodePageScope.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"
#include "support/TestFont.hpp"

namespace lu::test {
namespace {

// These are the default colours of the first and second text, so counting them shows which text
// painted where.
constexpr TColorRef kBlack = RGB(0, 0, 0);
constexpr TColorRef kRed = RGB(255, 0, 0);

class LuLabelTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Measured widths and the height of 13 depend on the font, so it is pinned before any label is
    // created.
    LU_PIN_TEST_FONT();
  }

  // Labels share the left edge at 10, so equal texts fall on equal columns. With a height of 13,
  // tops of 20 and 60 keep two labels apart.
  TLuLabel* AddLabel(std::int32_t Top) {
    auto* label = new TLuLabel(&Form());
    label->SetParent(&Form());
    label->SetLeft(10);
    label->SetTop(Top);
    return label;
  }

  std::int32_t WidthOf(const std::string& Text) { return MeasureText(*Form().Font(), Text).cx; }

  // The two labels' areas show the same pixels.
  ::testing::AssertionResult SameArea(const TLuLabel& A, const TLuLabel& B) {
    // Walks over A's size, so B must be at least as large. A mismatch reports B's pixel as the
    // expected one, so the label under test goes first.
    auto shot = CaptureClient();
    for (std::int32_t y = 0; y < A.Height(); ++y)
      for (std::int32_t x = 0; x < A.Width(); ++x) {
        const TColorRef a = shot->GetPixel(A.Left() + x, A.Top() + y);
        const TColorRef b = shot->GetPixel(B.Left() + x, B.Top() + y);
        if (a != b)
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): " << DescribeColor(b)
                                               << " expected, " << DescribeColor(a) << " shown";
      }
    return ::testing::AssertionSuccess();
  }

  // Random pairs of texts drawn from Alphabet in random widths show what the character-by-
  // character rule leaves: characters leave the end of the pair, the second text first, until the
  // rest leaves room for the dots; the dots go with the text that lost the last character.
  void ExpectTheShorteningRule(std::uint32_t Seed, const std::vector<std::string>& Alphabet, std::size_t MaxLength,
                               int Rounds, std::uint32_t MaxWidth) {
    TLuLabel* label = AddLabel(20);
    TLuLabel* expected = AddLabel(60);
    label->SetTextEllipse(etlEndEllipsis);
    // A fixed seed gives the same texts and widths on every run. Taking remainders of the raw
    // numbers also avoids the standard distributions, whose results differ between libraries.
    std::mt19937 random(Seed);
    const auto randomText = [&] {
      std::string text;
      // Draws 0 to MaxLength - 1 entries of the alphabet, so empty texts occur too. An entry may
      // be several bytes long.
      for (std::size_t i = random() % MaxLength; i > 0; --i) text += Alphabet[random() % Alphabet.size()];
      return text;
    };
    for (int round = 0; round < Rounds; ++round) {
      std::string s1 = randomText();
      std::string s2 = randomText();
      const auto width = static_cast<std::int32_t>(random() % MaxWidth);
      label->SetWidth(width);
      label->SetText1(s1);
      label->SetText2(s2);
      // A pair that fits exactly is left whole, hence the strict comparison.
      if (WidthOf(s1 + s2) > width) {
        // Negative when the width is smaller than the dots. No text is narrow enough then, and the
        // loop below ends only because both texts have run empty.
        const std::int32_t room = width - WidthOf("...");
        bool firstCut = false;
        // For "Hello" and "World" in the width of "Hel...", the loop first uses up "World", then
        // takes "o" and "l" from the first text. That sets firstCut, so the dots join "Hel".
        while (WidthOf(s1 + s2) > room && !(s1.empty() && s2.empty())) {
          if (!s2.empty()) {
            DropLastCharacter(s2);
          } else {
            DropLastCharacter(s1);
            firstCut = true;
          }
        }
        (firstCut ? s1 : s2) += "...";
        if (firstCut) s2.clear();
      }
      expected->SetWidth(width);
      expected->SetText1(s1);
      expected->SetText2(s2);
      // Setters with an unchanged value request no repaint, so the whole form is invalidated to
      // have both labels painted afresh in each round.
      Form().Invalidate();
      ProcessMessages();
      ASSERT_TRUE(SameArea(*label, *expected))
          << "'" << label->Text1() << "' + '" << label->Text2() << "' in " << width;
    }
  }
};

TEST_F(LuLabelTest, DefaultsShowLuInBlackFollowedAtOnceByLabelInRed) {
  TLuLabel* label = AddLabel(20);
  EXPECT_EQ(label->Width(), 40);
  EXPECT_EQ(label->Height(), 13);
  EXPECT_EQ(label->Text1(), "Lu");
  EXPECT_EQ(label->Text2(), "Label");
  EXPECT_EQ(label->TextEllipse(), etlNone);
  ProcessMessages();
  auto shot = CaptureClient();
  const std::int32_t w1 = WidthOf("Lu");
  const TRect first = Bounds(10, 20, w1, 13);
  // Unlike Bounds, TRect takes edges: 50 is 10 plus the width of 40, and 33 is 20 plus the height
  // of 13.
  const TRect second = TRect{10 + w1, 20, 50, 33};
  EXPECT_GT(CountNear(*shot, first, kBlack), 0);
  EXPECT_EQ(CountNear(*shot, first, kRed), 0);
  EXPECT_GT(CountNear(*shot, second, kRed), 0);
  EXPECT_EQ(CountNear(*shot, second, kBlack), 0);
  // Nothing outside the control's bounds.
  EXPECT_EQ(CountDiffering(*shot, Bounds(50, 20, 40, 13), ColorToRGB(clBtnFace)), 0);
  EXPECT_EQ(CountDiffering(*shot, Bounds(10, 33, 60, 10), ColorToRGB(clBtnFace)), 0);
}

TEST_F(LuLabelTest, EndEllipsisShortensFromTheEnd) {
  struct Case {
    const char* Name;
    std::string Fits;      // what the width leaves room for, before the "..."
    bool WithEllipsis;
    std::string Text1, Text2;  // what an unshortened label must show to look the same
  };
  // When the second text is used up but the first is whole, the dots still belong to the second
  // text and take its colour. They move to the first text once that loses a character.
  const Case cases[] = {
      {"pair fits exactly", "HelloWorld", false, "Hello", "World"},
      {"part of the second text", "HelloWo", true, "Hello", "Wo..."},
      {"all of the second text", "Hello", true, "Hello", "..."},
      {"into the first text", "Hel", true, "Hel...", ""},
  };
  for (const Case& c : cases) {
    TLuLabel* label = AddLabel(20);
    TLuLabel* expected = AddLabel(60);
    // Leaves room for exactly the kept characters and the dots, so cutting one character too many
    // or too few changes the pixels.
    const std::int32_t width = WidthOf(c.Fits) + (c.WithEllipsis ? WidthOf("...") : 0);
    label->SetWidth(width);
    expected->SetWidth(width);
    label->SetText1("Hello");
    label->SetText2("World");
    label->SetTextEllipse(etlEndEllipsis);
    expected->SetText1(c.Text1);
    expected->SetText2(c.Text2);
    // The first text's colour goes with the first text, also when it carries the ellipsis.
    Form().Invalidate();
    ProcessMessages();
    EXPECT_TRUE(SameArea(*label, *expected)) << c.Name;
    // The next case puts its labels in the same two places, so these must be gone before it
    // paints.
    delete label;
    delete expected;
  }
}

TEST_F(LuLabelTest, EndEllipsisKeepsWhatRemovingOneCharacterAtATimeKeeps) {
  // Narrow and wide characters are mixed, so the number of characters that must go varies widely
  // from round to round.
  const std::vector<std::string> alphabet = {"a", "i", "W", "m", "M", ".", ",", " ", "i", "l", "1", "#", "%", "|"};
  ExpectTheShorteningRule(3, alphabet, 30, 40, 160);
}

// In the UTF-8 code page the same rule takes whole characters: a letter with its accent, a
// Greek, Cyrillic or Japanese character, never a byte of one.
TEST_F(LuLabelTest, Utf8EndEllipsisTakesWholeCharacters) {
  // Stays in force until the test ends, so measuring, cutting and painting in the helper all run
  // in the same code page.
  TCodePageScope utf8(cpUtf8);
  // The entries are one to three bytes long. The last is a plain e followed by a separate
  // combining accent, and both must be dropped together.
  const std::vector<std::string> alphabet = {"a",        "W",        " ",            "\xC3\xB6",
                                             "\xCE\xA9", "\xD0\x96", "\xE6\x97\xA5", "e\xCC\x81"};
  ExpectTheShorteningRule(5, alphabet, 12, 30, 140);
}

TEST_F(LuLabelTest, PathEllipsisAndNoneCutTheTextAtTheBounds) {
  TLuLabel* path = AddLabel(20);
  TLuLabel* none = AddLabel(60);
  for (TLuLabel* l : {path, none}) {
    l->SetWidth(WidthOf("Hel"));
    l->SetText1("Hello");
    l->SetText2("World");
  }
  path->SetTextEllipse(etlPathEllipsis);
  ProcessMessages();
  EXPECT_TRUE(SameArea(*path, *none));
  // Guards the comparison above, which two blank labels would pass as well.
  EXPECT_GT(CountNear(*CaptureClient(), Bounds(10, 20, path->Width(), 13), kBlack), 0);
}

TEST_F(LuLabelTest, ALabelNarrowerThanTheEllipsisStopsShortening) {
  TLuLabel* label = AddLabel(20);
  label->SetTextEllipse(etlEndEllipsis);
  label->SetWidth(2);
  ProcessMessages();
  // At a width of 2 the label covers columns 10 and 11, so everything from column 12 on must still
  // be background.
  EXPECT_EQ(CountDiffering(*CaptureClient(), Bounds(12, 20, 40, 13), ColorToRGB(clBtnFace)), 0);
  // Two empty texts fit any width, so no dots are due and even the label's own columns must be
  // blank.
  label->SetText1("");
  label->SetText2("");
  ProcessMessages();
  EXPECT_EQ(CountDiffering(*CaptureClient(), Bounds(10, 20, 40, 13), ColorToRGB(clBtnFace)), 0);
}

TEST_F(LuLabelTest, ColoursFollowTheirPropertiesNotTheFont) {
  TLuLabel* label = AddLabel(20);
  label->Font()->SetColor(clLime);
  label->SetColor1(clBlue);
  label->SetColor2(clBlack);
  ProcessMessages();
  auto shot = CaptureClient();
  const std::int32_t w1 = WidthOf("Lu");
  EXPECT_GT(CountNear(*shot, Bounds(10, 20, w1, 13), RGB(0, 0, 255)), 0);
  EXPECT_GT(CountNear(*shot, TRect{10 + w1, 20, 50, 33}, kBlack), 0);
  // Lime is set on the font alone, so finding it would mean the font's colour reached the text.
  EXPECT_EQ(CountNear(*shot, Bounds(10, 20, 40, 13), RGB(0, 255, 0)), 0);
}

TEST_F(LuLabelTest, SettersRepaintOnlyOnAChange) {
  TLuLabel* label = AddLabel(20);
  // Clears the paint still pending from creating the label, which would otherwise hide whether the
  // setters ask for one. The values that follow are the defaults.
  ProcessMessages();
  label->SetText1("Lu");
  label->SetText2("Label");
  label->SetColor1(clBlack);
  label->SetColor2(clRed);
  label->SetTextEllipse(etlNone);
  EXPECT_FALSE(Application->HasPendingPaint());
  label->SetText2("Other");
  EXPECT_TRUE(Application->HasPendingPaint());
}

TEST_F(LuLabelTest, DrawingOnTheCanvasRepaintsTheLabel) {
  TLuLabel* label = AddLabel(20);
  ProcessMessages();
  label->Canvas()->Brush()->SetColor(clYellow);
  // Drawing straight onto the canvas is enough to make a repaint pending, with no property
  // changed.
  label->Canvas()->FillRect(Bounds(0, 0, 4, 4));
  EXPECT_TRUE(Application->HasPendingPaint());
  // Carries out the pending paint before the test ends.
  ProcessMessages();
}

}  // namespace
}  // namespace lu::test
