/*
 * Turns key presses into UTF-8 text, through an input context for each window or, failing that,
 * through the key symbol. TypedUtf8 makes a window's context when it is first needed, and the
 * first of these attempts also opens the input method. Filter passes events by until a method is
 * open, and Focus and Forget act only on windows already in the map.
 */
#include "platform/backends/x11/X11TextInput.hpp"

#include <X11/Xutil.h>

#include <vector>

#include "platform/backends/x11/X11KeyMap.hpp"
#include "platform/text/Cp1252.hpp"
#include "platform/text/Utf8.hpp"

namespace lu {

TX11TextInput::~TX11TextInput() {
  // Contexts belong to the input method, so they go before it is closed.
  for (auto& entry : FContexts)
    if (entry.second != nullptr) XDestroyIC(entry.second);
  if (FIm != nullptr) XCloseIM(FIm);
}

XIC TX11TextInput::ContextFor(Window Xid) {
  auto found = FContexts.find(Xid);
  if (found != FContexts.end()) return found->second;
  if (!FTriedIm) {
    // Set before the attempt, so a failed open is not repeated for each new window.
    FTriedIm = true;
    // The modifiers name the input method (XMODIFIERS=@im=...); none set gives the local one.
    XSetLocaleModifiers("");
    FIm = XOpenIM(FDpy, nullptr, nullptr, nullptr);
  }
  XIC context = nullptr;
  if (FIm != nullptr)
    context = XCreateIC(FIm, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, Xid,
                        XNFocusWindow, Xid, nullptr);
  // A null context is stored too, so a window that got none is not tried again at every key.
  FContexts.emplace(Xid, context);
  return context;
}

bool TX11TextInput::Filter(XEvent& Event) {
  if (FIm == nullptr) return false;
  return XFilterEvent(&Event, None) == True;
}

void TX11TextInput::Forget(Window Xid) {
  auto found = FContexts.find(Xid);
  if (found == FContexts.end()) return;
  if (found->second != nullptr) XDestroyIC(found->second);
  FContexts.erase(found);
}

void TX11TextInput::Focus(Window Xid, bool In) {
  auto found = FContexts.find(Xid);
  if (found == FContexts.end() || found->second == nullptr) return;
  if (In)
    XSetICFocus(found->second);
  else
    XUnsetICFocus(found->second);
}

char32_t UnicodeFromKeysym(unsigned long Keysym) {
  // These symbols equal their Latin-1 codes, so 0xE9 is U+00E9; in the next range 0x010020AC gives
  // U+20AC.
  if ((Keysym >= 0x20 && Keysym <= 0x7E) || (Keysym >= 0xA0 && Keysym <= 0xFF)) return static_cast<char32_t>(Keysym);
  if ((Keysym & 0xFF000000ul) == 0x01000000ul) return static_cast<char32_t>(Keysym & 0x00FFFFFFul);
  if (const auto byte = Cp1252FromKeysym(static_cast<std::uint32_t>(Keysym)))
    return *byte < 0x20 ? char32_t{*byte} : Cp1252ToUnicode(*byte);
  return 0;
}

std::string TX11TextInput::TypedUtf8(XKeyEvent& Key, KeySym& Typed) {
  Typed = NoSymbol;
  std::string out;
  if (XIC context = ContextFor(Key.window)) {
    std::vector<char> buffer(64);
    Status status = 0;
    int length = Xutf8LookupString(context, &Key, buffer.data(), static_cast<int>(buffer.size()), &Typed, &status);
    if (status == XBufferOverflow) {
      // On overflow, length is the number of bytes needed, and the same event can be looked up
      // again.
      buffer.resize(static_cast<std::size_t>(length) + 1);
      length = Xutf8LookupString(context, &Key, buffer.data(), static_cast<int>(buffer.size()), &Typed, &status);
    }
    if ((status == XLookupChars || status == XLookupBoth) && length > 0)
      out.assign(buffer.data(), static_cast<std::size_t>(length));
    // XLookupNone returns empty text here: the input method has answered, so the key symbol must
    // not add a character.
    if (status == XLookupChars || status == XLookupBoth || status == XLookupKeySym || status == XLookupNone)
      return out;
  }
  char text[8] = {};
  const int length = XLookupString(&Key, text, sizeof text, &Typed, nullptr);
  // Ctrl+A arrives as byte 0x01, which the symbol alone would turn into a plain letter.
  if (length == 1 && static_cast<unsigned char>(text[0]) < 0x20) return std::string(1, text[0]);
  if (const char32_t c = UnicodeFromKeysym(Typed)) AppendUtf8(out, c);
  return out;
}

}  // namespace lu
