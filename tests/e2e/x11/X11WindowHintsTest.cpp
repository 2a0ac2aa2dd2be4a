/*
 * Checks how a form's border style, icons and caption are turned into what a window manager is
 * told, without opening a display. Tables pair each style and icon set with the exact Motif
 * function and decoration bits expected. The caption tests depend on the code page in force: the
 * first expects cp1252 bytes, while the second puts a UTF-8 scope in place before it converts
 * anything.
 */
#include <gtest/gtest.h>

#include "platform/backends/x11/X11WindowHints.hpp"
#include "support/CodePageScope.hpp"

namespace lu {
namespace {

struct THintsCase {
  TFormBorderStyle Style;
  TBorderIcons Icons;
  std::uint32_t Functions;
  std::uint32_t Decorations;
};

// Both flag bits must be set for the window manager to read both fields. Only then does a
// Decorations value of 0, as for bsNone, mean no frame instead of no preference.
constexpr std::uint32_t KBothHints = MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS;

TEST(X11WindowHints, BorderStyleAndIconsMapToMotifHints) {
  const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
  const THintsCase cases[] = {
      // The form skin's case: no frame at all, and no function beyond moving.
      {bsNone, {}, MWM_FUNC_MOVE, 0},
      {bsNone, all, MWM_FUNC_MOVE | MWM_FUNC_CLOSE, 0},
      {bsSizeable, all,
       MWM_FUNC_MOVE | MWM_FUNC_CLOSE | MWM_FUNC_RESIZE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE,
       MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_RESIZEH | MWM_DECOR_MENU | MWM_DECOR_MINIMIZE |
           MWM_DECOR_MAXIMIZE},
      {bsSingle, {biSystemMenu, biMinimize}, MWM_FUNC_MOVE | MWM_FUNC_CLOSE | MWM_FUNC_MINIMIZE,
       MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU | MWM_DECOR_MINIMIZE},
      // Minimize and maximize come only with the system menu.
      {bsSingle, {biMinimize, biMaximize}, MWM_FUNC_MOVE, MWM_DECOR_BORDER | MWM_DECOR_TITLE},
      {bsDialog, all, MWM_FUNC_MOVE | MWM_FUNC_CLOSE, MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU},
      {bsToolWindow, all, MWM_FUNC_MOVE | MWM_FUNC_CLOSE, MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU},
      {bsSizeToolWin, {}, MWM_FUNC_MOVE | MWM_FUNC_RESIZE, MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_RESIZEH},
  };
  for (const THintsCase& c : cases) {
    const TMotifWmHints h = MotifHintsFor(c.Style, c.Icons);
    SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << " icons 0x" << std::hex << static_cast<unsigned>(c.Icons.ToMask()));
    EXPECT_EQ(h.Flags, KBothHints);
    EXPECT_EQ(h.Functions, c.Functions);
    EXPECT_EQ(h.Decorations, c.Decorations);
  }
}

TEST(X11WindowHints, OnlySizeableStylesMayBeResized) {
  EXPECT_FALSE(IsFixedSizeStyle(bsSizeable));
  EXPECT_FALSE(IsFixedSizeStyle(bsSizeToolWin));
  for (TFormBorderStyle s : {bsNone, bsSingle, bsDialog, bsToolWindow}) EXPECT_TRUE(IsFixedSizeStyle(s)) << int(s);
}

TEST(X11WindowHints, CaptionEncodings) {
  // 'A', e-acute (Latin-1), the euro sign and the em dash (cp1252's own), an unassigned byte.
  const std::string caption = "A\xE9\x80\x97\x81";
  EXPECT_EQ(CaptionAsUtf8(caption), "A\xC3\xA9\xE2\x82\xAC\xE2\x80\x94\xEF\xBF\xBD");
  // Latin-1 has no euro sign or em dash, and 0x81 is unassigned, so each of the three becomes a
  // question mark.
  EXPECT_EQ(CaptionAsLatin1(caption), "A\xE9???");
  EXPECT_EQ(CaptionAsUtf8(""), "");
}

TEST(X11WindowHints, Utf8CaptionEncodings) {
  test::TCodePageScope utf8(cpUtf8);
  // e-acute, Greek omega, e with a combining acute, a broken byte.
  const std::string caption = "A\xC3\xA9\xCE\xA9" "e\xCC\x81\xFF";
  // The literal is split before the e because e is a hex digit and would otherwise extend the \xA9
  // escape. The combining accent stays separate, and only the broken byte turns into U+FFFD.
  EXPECT_EQ(CaptionAsUtf8(caption), "A\xC3\xA9\xCE\xA9" "e\xCC\x81\xEF\xBF\xBD");
  // Three question marks stand for four code points and bytes: omega, the e together with its
  // accent, and the broken byte.
  EXPECT_EQ(CaptionAsLatin1(caption), "A\xE9???");
}

}  // namespace
}  // namespace lu
