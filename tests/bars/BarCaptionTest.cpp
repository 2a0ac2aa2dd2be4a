/*
 * Checks the caption of the gradient progress bar: its text, place, colours, shortening and
 * scrolling. Tests set properties on a bar and then either read the caption's state or copy the
 * painted frame and compare pixels. Expected widths come from a separate canvas with the bar's
 * font, and the ellipsis tests work out the expected text with a slow rule that measures again
 * after every removal. Scrolling is driven by advancing the time step by step.
 */
#include "bars/LuBarCaption.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "bars/BarTestSupport.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/text/TextCharacters.hpp"
#include "support/CodePageScope.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"
#include "support/TestFont.hpp"

namespace lu::test {
namespace {

// Halves go to the even neighbour: 42.5 gives 42, 43.5 gives 44 and -2.5 gives -2. In "$$pp" the
// marker is the middle "$p", so the outer characters stay and 3 gives "$3p".
TEST(FillCaptionTemplate, ReplacesEveryMarkerWithTheRoundedPercentage) {
  struct {
    const char* Template;
    double Percent;
    const char* Expected;
  } const cases[] = {
      {"$p%", 42.5, "42%"}, {"$p%", 43.5, "44%"},     {"$p%", 100.0, "100%"}, {"$p/$p", 7.0, "7/7"},
      {"done", 50.0, "done"}, {"", 50.0, ""},        {"$p", -2.5, "-2"},     {"$$pp", 3.0, "$3p"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillCaptionTemplate(c.Template, c.Percent), c.Expected) << c.Template;
}

class BarCaptionTest : public HeadlessFixture {
 protected:
  // With no border and one solid colour each for fill and background, a pixel that is neither blue
  // nor yellow must come from the caption. The pinned font keeps text widths the same from run to
  // run.
  void SetUp() override {
    HeadlessFixture::SetUp();
    LU_PIN_TEST_FONT();
    Bar = new CountingBar(&Form());
    Bar->SetParent(&Form());
    Bar->SetBounds(10, 20, 150, 17);
    Bar->SetBorderStyle(ebNone);
    Bar->SetBarForeColorFrom(clBlue);
    Bar->SetBarForeColorTo(clBlue);
    Bar->SetBarBackColorFrom(clYellow);
    Bar->SetBarBackColorTo(clYellow);
    ProcessMessages();
  }

  // Width of Text in the bar's font, measured on a canvas of our own.
  std::int32_t Measure(const std::string& Text) {
    TBitmap probe;
    probe.SetSize(4, 4);
    probe.Canvas()->SetFont(Bar->Font());
    return probe.Canvas()->TextWidth(Text);
  }

  // The frame as painted now, copied.
  std::unique_ptr<TBitmap> Frame() {
    // Copying matters because the bar goes on painting into its own bitmap, while the tests hold
    // several frames at once.
    Bar->Repaint();
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(&Bar->CanvasBitmap());
    return copy;
  }

  CountingBar* Bar = nullptr;
};

TEST_F(BarCaptionTest, AlignmentPlacesTheMeasuredCaption) {
  Bar->SetText("Loading");
  const std::int32_t w = Measure("Loading");
  // The margins differ: 2 pixels on the left, 3 on the right. A caption 50 pixels wide would start
  // at 2, 50 or 97.
  struct {
    TAlignment Align;
    std::int32_t Left;
  } const cases[] = {{taLeftJustify, 2}, {taCenter, (150 - w) / 2}, {taRightJustify, 150 - w - 3}};
  for (const auto& c : cases) {
    Bar->SetTextAlign(c.Align);
    EXPECT_EQ(Bar->Caption().CaptionWidth(), w);
    EXPECT_EQ(Bar->Caption().CaptionLeft(), c.Left) << "alignment " << static_cast<int>(c.Align);
  }
}

// No text is set, so the default template supplies the percentage. The caption has to be measured
// and centred again when it grows from "0%" to "100%".
TEST_F(BarCaptionTest, CentringFollowsThePercentageText) {
  Bar->SetPosition(0);
  EXPECT_EQ(Bar->Caption().DrawnCaption(), "0%");
  EXPECT_EQ(Bar->Caption().CaptionLeft(), (150 - Measure("0%")) / 2);
  Bar->SetPosition(100);
  EXPECT_EQ(Bar->Caption().DrawnCaption(), "100%");
  EXPECT_EQ(Bar->Caption().CaptionLeft(), (150 - Measure("100%")) / 2);
}

TEST_F(BarCaptionTest, TwoColoursSplitAtTheFillEdgeFromOnePosition) {
  Bar->SetText("MMMMMMMMMMMM");
  Bar->SetPosition(40);  // fill edge at x = 60, inside the centred caption
  // The caption must reach across x = 60, or one of the two colours would have nothing to draw.
  ASSERT_LT(Bar->Caption().CaptionLeft(), 60);
  ASSERT_GT(Bar->Caption().CaptionLeft() + Bar->Caption().CaptionWidth(), 60);
  // What each colour alone draws at the same place is the reference for its side of the edge.
  Bar->SetTextForeColor(clRed);
  Bar->SetTextBackColor(clRed);
  auto allRed = Frame();
  Bar->SetTextForeColor(clBlack);
  Bar->SetTextBackColor(clBlack);
  auto allBlack = Frame();
  Bar->SetTextForeColor(clRed);
  Bar->SetTextBackColor(clBlack);
  auto split = Frame();
  // These count caption pixels on either side of the edge. Without them the comparison would also
  // pass if no caption were drawn at all.
  int textLeft = 0;
  int textRight = 0;
  for (std::int32_t y = 0; y < 17; ++y) {
    for (std::int32_t x = 0; x < 150; ++x) {
      const TBitmap& reference = x < 60 ? *allRed : *allBlack;
      ASSERT_EQ(split->GetPixel(x, y), reference.GetPixel(x, y)) << "at " << x << "," << y;
      const TColorRef fill = x < 60 ? RGB(0, 0, 255) : RGB(255, 255, 0);
      if (split->GetPixel(x, y) != fill) ++(x < 60 ? textLeft : textRight);
    }
  }
  EXPECT_GT(textLeft, 0);
  EXPECT_GT(textRight, 0);
}

TEST_F(BarCaptionTest, TextYMovesTheCaptionDown) {
  Bar->SetText("Hg");
  auto at0 = Frame();
  Bar->SetTextY(3);
  auto at3 = Frame();
  // The position is left at its start value, where the bar shows just its background, so the three
  // rows the caption has left must be plain yellow.
  EXPECT_TRUE(RegionIs(*at3, Rect(0, 0, 150, 3), clYellow));
  for (std::int32_t y = 0; y + 3 < 17; ++y)
    for (std::int32_t x = 0; x < 150; ++x)
      ASSERT_EQ(at3->GetPixel(x, y + 3), at0->GetPixel(x, y)) << "at " << x << "," << y;
}

// The text may take the bar's width less 40, here 60 pixels. The dots are added after the cut and
// are not counted, so the finished caption can be wider than that limit.
TEST_F(BarCaptionTest, EndEllipsisCutsToTheLimitThenAddsTheDots) {
  Bar->SetWidth(100);
  const std::string text = "abcdefghijklmnopqrstuvwxyz";
  std::string kept = text;
  while (Measure(kept) > 60) kept.pop_back();
  Bar->SetTextEllipse(etlEndEllipsis);
  Bar->SetText(text);
  EXPECT_EQ(Bar->Caption().DrawnCaption(), kept + "...");
  EXPECT_EQ(Bar->Caption().CaptionWidth(), Measure(kept + "..."));
  EXPECT_EQ(Bar->Text(), text) << "the template is untouched";
  // A caption that fits is left as it is.
  Bar->SetText("ab");
  EXPECT_EQ(Bar->Caption().DrawnCaption(), "ab");
}

// The limit is 30 - 40 = -10, which no text can meet, so cutting has to stop at the empty string.
TEST_F(BarCaptionTest, EndEllipsisOnABarNarrowerThanTheMarginLeavesOnlyTheDots) {
  Bar->SetWidth(30);
  Bar->SetTextEllipse(etlEndEllipsis);
  Bar->SetText("abc");
  EXPECT_EQ(Bar->Caption().DrawnCaption(), "...");
}

TEST_F(BarCaptionTest, EllipsesKeepWhatRemovingOneCharacterAtATimeKeeps) {
  // The character-by-character rules, measuring the whole caption anew after every removal.
  const auto endRule = [&](std::string text, std::int32_t limit) {
    while (!text.empty() && Measure(text) > limit) text.pop_back();
    return text + "...";
  };
  // Takes characters away just before the last backslash and leaves the file part whole. Erasing
  // at --slash keeps slash on that backslash as the text shrinks. A folder part cut to "C:\ab"
  // gives "C:\ab\...\f.txt", and one cut to "C:\" gives "C:\...\f.txt" without a doubled
  // backslash.
  const auto pathRule = [&](std::string text, std::int32_t limit) {
    std::size_t slash = text.rfind('\\');
    if (slash == std::string::npos) return text;
    while (slash > 0 && Measure(text) > limit) text.erase(--slash, 1);
    const std::string head = text.substr(0, slash);
    return head + (!head.empty() && head.back() == '\\' ? "..." : "\\...") + text.substr(slash);
  };
  // A second bar paints the expected caption as it is, for comparing pixels.
  auto* plain = new CountingBar(&Form());
  plain->SetParent(&Form());
  plain->SetBorderStyle(ebNone);
  plain->SetBarForeColorFrom(clBlue);
  plain->SetBarForeColorTo(clBlue);
  plain->SetBarBackColorFrom(clYellow);
  plain->SetBarBackColorTo(clYellow);
  // The fixed seed gives the same texts and widths in each run, so a failure can be repeated.
  std::mt19937 random(7);
  const std::string alphabet = "aiWmM.,' \\il1#&%|";
  for (int round = 0; round < 60; ++round) {
    std::string text;
    // Lengths run from 0 to 59 and widths from 20 to 219, which makes the limit negative at times.
    // An empty text is then still wider than the limit and becomes "..." under the end rule.
    const std::size_t length = random() % 60;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    const std::int32_t width = 20 + static_cast<std::int32_t>(random() % 200);
    for (TLuTextEllipsis style : {etlEndEllipsis, etlPathEllipsis}) {
      Bar->SetWidth(width);
      Bar->SetTextEllipse(style);
      Bar->SetText(text);
      const std::string& full = text;  // no "$p" in the alphabet
      const bool cut = Measure(full) > width - 40;
      const std::string expected =
          !cut ? full : style == etlEndEllipsis ? endRule(full, width - 40) : pathRule(full, width - 40);
      ASSERT_EQ(Bar->Caption().DrawnCaption(), expected) << "'" << text << "' in " << width;
      // Same width and height as the tested bar, so that both centre the caption at the same
      // place.
      plain->SetBounds(0, 0, width, 17);
      plain->SetText(expected);
      auto shortened = Frame();
      plain->Repaint();
      // Equal text is not enough: the pixels also show a caption placed by a wrong width after
      // shortening.
      ASSERT_TRUE(SamePixels(plain->CanvasBitmap(), *shortened)) << "'" << text << "' in " << width;
    }
  }
}

// In the UTF-8 code page both ellipses take whole characters off: Cyrillic and Japanese folder
// names lose characters, never bytes of them.
TEST_F(BarCaptionTest, Utf8EllipsesTakeWholeCharacters) {
  // Set before anything is measured, so that the expected text and the bar's caption follow the
  // same code page.
  TCodePageScope utf8(cpUtf8);
  const auto endRule = [&](std::string text, std::int32_t limit) {
    while (!text.empty() && Measure(text) > limit) DropLastCharacter(text);
    return text + "...";
  };
  // The same rule by whole characters: everything from the start of the character before the
  // backslash up to the backslash goes at once. There is no check for a missing backslash, because
  // the text below has several.
  const auto pathRule = [&](std::string text, std::int32_t limit) {
    std::size_t slash = text.rfind('\\');
    while (slash > 0 && Measure(text) > limit) {
      const std::size_t start = CharacterStartBefore(text, slash);
      text.erase(start, slash - start);
      slash = start;
    }
    const std::string head = text.substr(0, slash);
    return head + (!head.empty() && head.back() == '\\' ? "..." : "\\...") + text.substr(slash);
  };
  // Characters of one, two and three bytes are mixed, so a cut by single bytes would leave a
  // broken sequence at some width.
  const std::string text = "C:\\\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B\\"
                           "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\\f\xC3\xBC\xD0\xBB.txt";
  // The limit starts at 20 and ends above the full text width, so the sweep goes from heavy
  // cutting to a caption left whole.
  for (std::int32_t width = 60; width < 60 + Measure(text); width += 7) {
    for (TLuTextEllipsis style : {etlEndEllipsis, etlPathEllipsis}) {
      Bar->SetWidth(width);
      Bar->SetTextEllipse(style);
      Bar->SetText(text);
      const std::int32_t limit = width - 40;
      const std::string expected =
          Measure(text) <= limit ? text : style == etlEndEllipsis ? endRule(text, limit) : pathRule(text, limit);
      EXPECT_EQ(Bar->Caption().DrawnCaption(), expected) << width << (style == etlEndEllipsis ? " end" : " path");
    }
  }
}

TEST_F(BarCaptionTest, PathEllipsisCutsTheFolderPartNextToTheLastBackslash) {
  const std::string tail = "\\readme.txt";
  const std::string head = "C:\\Program Files\\Lumira";
  Bar->SetWidth(150);
  // The longest start of the folder part that fits together with the file part.
  std::size_t k = head.size();
  while (k > 0 && Measure(head.substr(0, k) + tail) > 110) --k;
  // These two make sure the folder part is really cut but not used up; kept.back() below needs at
  // least one character.
  ASSERT_LT(k, head.size());
  ASSERT_GT(k, 0u);
  Bar->SetTextEllipse(etlPathEllipsis);
  Bar->SetText(head + tail);
  const std::string kept = head.substr(0, k);
  const std::string expected = kept + (kept.back() == '\\' ? "..." : "\\...") + tail;
  EXPECT_EQ(Bar->Caption().DrawnCaption(), expected);
}

TEST_F(BarCaptionTest, PathEllipsisEdgeCases) {
  Bar->SetTextEllipse(etlPathEllipsis);
  // Nothing of the folder part fits: a backslash, the dots and the file part.
  Bar->SetWidth(60);
  // The limit is 20 pixels. The file part alone is wider, yet it is kept whole, and the result
  // starts with a backslash although the text did not.
  Bar->SetText("ab\\cd\\averyveryverylongname.txt");
  EXPECT_EQ(Bar->Caption().DrawnCaption(), "\\...\\averyveryverylongname.txt");
  // Cut back to a folder ending in a backslash: no second backslash before the dots.
  const std::string tail = "\\file.txt";
  // The width is chosen so that the limit is exactly what "C:\" and the file part need. Cutting
  // stops there because a text equal to the limit fits.
  Bar->SetWidth(Measure("C:\\" + tail) + 40);
  Bar->SetText("C:\\abcdef" + tail);
  EXPECT_EQ(Bar->Caption().DrawnCaption(), "C:\\..." + tail);
  // Without a backslash nothing is shortened.
  Bar->SetText("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(Bar->Caption().DrawnCaption(), "abcdefghijklmnopqrstuvwxyz");
}

TEST_F(BarCaptionTest, ScrollMovesOnlyWithTheSwitchAndWrapsAtTheLeftEdge) {
  Bar->SetText("abc");
  Bar->SetScrollText(true);
  EXPECT_TRUE(Bar->Caption().ScrollText());
  // Turning scrolling on does not move the caption; it starts from its aligned place.
  const std::int32_t aligned = Bar->Caption().CaptionLeft();
  Bar->Caption().SetScrollGate(false);
  Advance(90);
  EXPECT_EQ(Bar->Caption().CaptionLeft(), aligned) << "ticks move nothing while the switch is off";
  Bar->Caption().SetScrollGate(true);
  // One step of 30 moves the caption one pixel, so the 90 above would have moved it by three.
  Advance(30);
  EXPECT_EQ(Bar->Caption().CaptionLeft(), aligned - 1);
  const std::int32_t w = Bar->Caption().CaptionWidth();
  // The count of 400 ends the loop if the caption never gets there. A caption 20 pixels wide
  // starts at 65 and needs 86 steps to reach -21.
  for (int i = 0; i < 400 && Bar->Caption().CaptionLeft() != -w - 1; ++i) Advance(30);
  ASSERT_EQ(Bar->Caption().CaptionLeft(), -w - 1);
  Advance(30);
  // From just past the left edge the next step lands one pixel inside the right edge, at 150 - 1,
  // instead of going on to -w - 2.
  EXPECT_EQ(Bar->Caption().CaptionLeft(), 149);
  // Hidden captions keep moving.
  Bar->SetShowText(false);
  // A hidden caption that stood still would jump back to an outdated place when shown again.
  Advance(30);
  EXPECT_EQ(Bar->Caption().CaptionLeft(), 148);
  // Switching scrolling off stops the timer and aligns again.
  Bar->SetShowText(true);
  Bar->SetScrollText(false);
  EXPECT_FALSE(Bar->Caption().ScrollTimer().Enabled());
  EXPECT_EQ(Bar->Caption().CaptionLeft(), aligned);
}

TEST_F(BarCaptionTest, HiddenCaptionDrawsNothing) {
  Bar->SetText("MMMM");
  Bar->SetShowText(false);
  auto frame = Frame();
  EXPECT_TRUE(RegionIs(*frame, Rect(0, 0, 150, 17), clYellow));
}

// Setting the same text or alignment still paints once, while an unchanged colour or visibility
// does not. The counts cover paints made before the setter returns.
TEST_F(BarCaptionTest, SettersRepaintAsDocumented) {
  struct {
    const char* Name;
    void (*Set)(TLuGradientProgressBar&);
    int Paints;
  } const cases[] = {
      {"same Text", [](TLuGradientProgressBar& b) { b.SetText(b.Text()); }, 1},
      {"same AlignText", [](TLuGradientProgressBar& b) { b.SetTextAlign(b.AlignText()); }, 1},
      {"same ShowText", [](TLuGradientProgressBar& b) { b.SetShowText(true); }, 0},
      {"same TextForeColor", [](TLuGradientProgressBar& b) { b.SetTextForeColor(clBlack); }, 0},
      {"new TextBackColor", [](TLuGradientProgressBar& b) { b.SetTextBackColor(clRed); }, 1},
      {"ScrollTextInterval", [](TLuGradientProgressBar& b) { b.SetScrollInterval(50); }, 0},
      {"TextY requests", [](TLuGradientProgressBar& b) { b.SetTextY(2); }, 0},
  };
  for (const auto& c : cases) {
    Bar->Paints = 0;
    c.Set(*Bar);
    EXPECT_EQ(Bar->Paints, c.Paints) << c.Name;
  }
  // The value set in the ScrollTextInterval case has reached the timer, though it caused no paint.
  EXPECT_EQ(Bar->Caption().ScrollTimer().Interval(), 50u);
  // TextY has to stay the last case: the counter was reset just before it, so a paint that arrives
  // with the messages now is counted from zero.
  ProcessMessages();
  EXPECT_GE(Bar->Paints, 1) << "TextY asked for a paint from the loop";
}

}  // namespace
}  // namespace lu::test
