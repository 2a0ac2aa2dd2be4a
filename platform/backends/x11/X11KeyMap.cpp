/*
 * Answers two separate questions about a keysym: which key code it stands for and which byte it
 * types. Both lookups turn contiguous runs of keysyms into results by subtraction and search a
 * small constant table for the irregular ones; a keysym that matches nowhere gives 0 from the
 * first and no value from the second. No state is kept between calls, so the two can be asked in
 * any order and with different keysyms for the same key press.
 */
#include "platform/backends/x11/X11KeyMap.hpp"

#include <X11/keysym.h>


#include "platform/runtime/UiTypes.hpp"
#include "platform/text/Cp1252.hpp"

namespace lu {
namespace {

// One row of the two tables below. Both are searched from the top and the first match wins, so a
// second row for the same keysym would have no effect.
struct TKeysymVk {
  std::uint32_t Keysym;
  // Holds a virtual-key code in KNamedKeys but a cp1252 byte in KLegacyCp1252, where it must stay
  // below 0x100 because Cp1252FromKeysym narrows it to eight bits.
  std::uint16_t Vk;
};

// Keys whose code is not a plain range (letters, digits, function keys and the numeric keypad
// are handled by arithmetic below). The punctuation codes are the US layout's, as the window
// system numbers them.
constexpr TKeysymVk KNamedKeys[] = {
    {XK_BackSpace, VK_BACK},    {XK_Tab, VK_TAB},          {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},     {XK_KP_Enter, VK_RETURN},  {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},       {XK_KP_Space, VK_SPACE},   {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},     {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},        {XK_Alt_R, VK_MENU},       {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},       {XK_ISO_Level3_Shift, VK_MENU},
    {XK_Pause, 0x13},           {XK_Caps_Lock, 0x14},      {XK_Num_Lock, 0x90},
    {XK_Scroll_Lock, 0x91},     {XK_Print, 0x2C},          {XK_Menu, 0x5D},
    {XK_Super_L, 0x5B},         {XK_Super_R, 0x5C},
    {XK_Prior, VK_PRIOR},       {XK_KP_Prior, VK_PRIOR},   {XK_Next, VK_NEXT},
    {XK_KP_Next, VK_NEXT},      {XK_End, VK_END},          {XK_KP_End, VK_END},
    {XK_Home, VK_HOME},         {XK_KP_Home, VK_HOME},     {XK_Left, VK_LEFT},
    {XK_KP_Left, VK_LEFT},      {XK_Up, VK_UP},            {XK_KP_Up, VK_UP},
    {XK_Right, VK_RIGHT},       {XK_KP_Right, VK_RIGHT},   {XK_Down, VK_DOWN},
    {XK_KP_Down, VK_DOWN},      {XK_Insert, 0x2D},         {XK_KP_Insert, 0x2D},
    {XK_Delete, VK_DELETE},     {XK_KP_Delete, VK_DELETE}, {XK_KP_Begin, 0x0C},
    {XK_KP_Multiply, 0x6A},     {XK_KP_Add, 0x6B},         {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, 0x6D},     {XK_KP_Decimal, 0x6E},     {XK_KP_Divide, 0x6F},
    {XK_semicolon, 0xBA},       {XK_colon, 0xBA},          {XK_equal, 0xBB},
    {XK_plus, 0xBB},            {XK_comma, 0xBC},          {XK_less, 0xBC},
    {XK_minus, 0xBD},           {XK_underscore, 0xBD},     {XK_period, 0xBE},
    {XK_greater, 0xBE},         {XK_slash, 0xBF},          {XK_question, 0xBF},
    {XK_grave, 0xC0},           {XK_asciitilde, 0xC0},     {XK_bracketleft, 0xDB},
    {XK_braceleft, 0xDB},       {XK_backslash, 0xDC},      {XK_bar, 0xDC},
    {XK_bracketright, 0xDD},    {XK_braceright, 0xDD},     {XK_apostrophe, 0xDE},
    {XK_quotedbl, 0xDE},
};

// Keysyms of the cp1252 bytes 0x80..0x9F that are not Latin-1: X gives them either as legacy
// keysyms or, for the rest, as Unicode keysyms (0x01000000 + code point), handled below.
constexpr TKeysymVk KLegacyCp1252[] = {
    {XK_EuroSign, 0x80}, {XK_OE, 0x8C}, {XK_oe, 0x9C}, {XK_Ydiaeresis, 0x9F},
    {XK_Scaron, 0x8A},   {XK_scaron, 0x9A}, {XK_Zcaron, 0x8E}, {XK_zcaron, 0x9E},
};

// ASCII and 0xA0..0xFF have the same numbers in Unicode and cp1252 and pass straight through. The
// block between them is irregular, so the decoding table is searched backwards: U+20AC, the euro
// sign, is found at b = 0x80.
std::optional<std::uint8_t> Cp1252FromCodePoint(char32_t Cp) {
  if ((Cp >= 0x20 && Cp <= 0x7E) || (Cp >= 0xA0 && Cp <= 0xFF)) return static_cast<std::uint8_t>(Cp);
  for (unsigned b = 0x80; b <= 0x9F; ++b) {
    const char32_t mapped = Cp1252ToUnicode(static_cast<std::uint8_t>(b));
    // U+FFFD marks a byte without a character; without the second test, asking for U+FFFD itself
    // could return such a byte.
    if (mapped == Cp && mapped != U'\uFFFD') return static_cast<std::uint8_t>(b);
  }
  return std::nullopt;
}

}  // namespace

std::uint16_t VirtualKeyFromKeysym(std::uint32_t Keysym) {
  // The offset within the run carries over to the result: XK_c is 2 past XK_a, so it gives 'A' +
  // 2, which is 'C'.
  if (Keysym >= XK_a && Keysym <= XK_z) return static_cast<std::uint16_t>('A' + (Keysym - XK_a));
  if (Keysym >= XK_A && Keysym <= XK_Z) return static_cast<std::uint16_t>('A' + (Keysym - XK_A));
  if (Keysym >= XK_0 && Keysym <= XK_9) return static_cast<std::uint16_t>('0' + (Keysym - XK_0));
  // Keypad digits keep codes apart from the top row: XK_KP_7 gives 0x67, XK_7 gives 0x37.
  // XK_KP_Home, the same key without NumLock, is outside this range and gets VK_HOME from the
  // table.
  if (Keysym >= XK_KP_0 && Keysym <= XK_KP_9) return static_cast<std::uint16_t>(0x60 + (Keysym - XK_KP_0));
  if (Keysym >= XK_F1 && Keysym <= XK_F24) return static_cast<std::uint16_t>(VK_F1 + (Keysym - XK_F1));
  for (const TKeysymVk& k : KNamedKeys) {
    if (k.Keysym == Keysym) return k.Vk;
  }
  return 0;
}

// One range test over the keypad block, so Enter and the operators count as keypad keysyms too,
// not just the digits and their navigation twins.
bool IsKeypadKeysym(std::uint32_t Keysym) { return Keysym >= XK_KP_Space && Keysym <= XK_KP_Equal; }

std::optional<std::uint8_t> Cp1252FromKeysym(std::uint32_t Keysym) {
  // Keypad keysyms lie far above 0xFF and are not Unicode keysyms, so they need their own cases
  // here. Unlike the key codes, the typed byte is that of the top row: XK_KP_7 gives '7'.
  if (Keysym >= XK_KP_0 && Keysym <= XK_KP_9) return static_cast<std::uint8_t>('0' + (Keysym - XK_KP_0));
  switch (Keysym) {
    case XK_KP_Space: return static_cast<std::uint8_t>(' ');
    case XK_KP_Multiply: return static_cast<std::uint8_t>('*');
    case XK_KP_Add: return static_cast<std::uint8_t>('+');
    case XK_KP_Subtract: return static_cast<std::uint8_t>('-');
    case XK_KP_Decimal: return static_cast<std::uint8_t>('.');
    case XK_KP_Divide: return static_cast<std::uint8_t>('/');
    case XK_KP_Equal: return static_cast<std::uint8_t>('=');
    default: break;
  }
  // Latin-1 keysyms are their own code points.
  if (Keysym <= 0xFF) return Cp1252FromCodePoint(static_cast<char32_t>(Keysym));
  // The top byte 0x01 marks a Unicode keysym and the low 24 bits are the code point: 0x01002022
  // becomes U+2022, which is byte 0x95.
  if ((Keysym & 0xFF000000u) == 0x01000000u) return Cp1252FromCodePoint(static_cast<char32_t>(Keysym & 0x00FFFFFFu));
  for (const TKeysymVk& k : KLegacyCp1252) {
    if (k.Keysym == Keysym) return static_cast<std::uint8_t>(k.Vk);
  }
  return std::nullopt;
}

}  // namespace lu
