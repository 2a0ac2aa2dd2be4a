// GoogleTest comes before the X headers, whose macros (None, Bool) break it.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "platform/backends/x11/X11KeyMap.hpp"
#include "platform/runtime/UiTypes.hpp"

namespace lu {
namespace {

struct TKeyCase {
  std::uint32_t Keysym;
  std::uint16_t Vk;
};

TEST(X11KeyMap, KeysymsBecomeVirtualKeys) {
  const TKeyCase cases[] = {
      {XK_space, VK_SPACE},  {XK_Return, VK_RETURN}, {XK_KP_Enter, VK_RETURN}, {XK_Tab, VK_TAB},
      {XK_ISO_Left_Tab, VK_TAB},  // Shift+Tab arrives as this keysym and must still be Tab
      {XK_Escape, VK_ESCAPE}, {XK_BackSpace, VK_BACK}, {XK_Delete, VK_DELETE},
      {XK_a, 'A'},  {XK_z, 'Z'},  {XK_A, 'A'},  {XK_Q, 'Q'},  {XK_0, '0'},  {XK_9, '9'},
      {XK_F1, VK_F1}, {XK_F12, VK_F1 + 11}, {XK_KP_0, 0x60}, {XK_KP_9, 0x69},
      {XK_Left, VK_LEFT}, {XK_KP_Up, VK_UP}, {XK_Next, VK_NEXT}, {XK_KP_Home, VK_HOME},
      {XK_Shift_L, VK_SHIFT}, {XK_Shift_R, VK_SHIFT}, {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU},
      {XK_minus, 0xBD}, {XK_period, 0xBE}, {XK_bracketleft, 0xDB}, {XK_apostrophe, 0xDE},
      {XK_VoidSymbol, 0}, {XK_EuroSign, 0},
  };
  for (const TKeyCase& c : cases) {
    EXPECT_EQ(VirtualKeyFromKeysym(c.Keysym), c.Vk) << "keysym 0x" << std::hex << c.Keysym;
  }
}

TEST(X11KeyMap, KeypadKeysymsAreTheNumLockOnes) {
  EXPECT_TRUE(IsKeypadKeysym(XK_KP_Home));
  EXPECT_TRUE(IsKeypadKeysym(XK_KP_5));
  EXPECT_TRUE(IsKeypadKeysym(XK_KP_Delete));
  EXPECT_FALSE(IsKeypadKeysym(XK_Home));
  EXPECT_FALSE(IsKeypadKeysym(XK_5));
}

struct TCharCase {
  std::uint32_t Keysym;
  int Byte;  // -1: types nothing
};

TEST(X11KeyMap, TypedCharactersAreCp1252) {
  const TCharCase cases[] = {
      {XK_a, 'a'}, {XK_A, 'A'}, {XK_space, ' '}, {XK_asciitilde, '~'}, {XK_KP_7, '7'}, {XK_KP_Add, '+'},
      {XK_eacute, 0xE9}, {XK_nobreakspace, 0xA0}, {XK_ydiaeresis, 0xFF},
      // The code page's own bytes, reached through legacy and Unicode keysyms alike.
      {XK_EuroSign, 0x80}, {XK_OE, 0x8C}, {XK_scaron, 0x9A}, {0x1002014, 0x97} /* em dash */,
      {0x1000041, 'A'},
      {XK_Shift_L, -1}, {XK_Delete, -1}, {XK_KP_Home, -1}, {0x10003B1, -1} /* Greek alpha */,
      {0x1000085, -1} /* C1 control: not a cp1252 character */,
  };
  for (const TCharCase& c : cases) {
    const auto got = Cp1252FromKeysym(c.Keysym);
    if (c.Byte < 0) {
      EXPECT_FALSE(got.has_value()) << "keysym 0x" << std::hex << c.Keysym;
    } else {
      ASSERT_TRUE(got.has_value()) << "keysym 0x" << std::hex << c.Keysym;
      EXPECT_EQ(*got, c.Byte) << "keysym 0x" << std::hex << c.Keysym;
    }
  }
}

}  // namespace
}  // namespace lu
