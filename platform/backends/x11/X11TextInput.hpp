#pragma once
// Typed text in the UTF-8 code page: an input method (XIM, through the server's or the local
// one that XMODIFIERS names) gives each window an input context, so composed and non-Latin
// characters arrive as UTF-8 (Xutf8LookupString). Without an input method the key's own symbol
// is turned into its character. Only the UTF-8 code page asks for any of this; code page 1252
// keeps reading key symbols as it always has.
#include <X11/Xlib.h>

#include <string>
#include <unordered_map>

namespace lu {

class TX11TextInput {
 public:
  explicit TX11TextInput(Display* Dpy) : FDpy(Dpy) {}
  ~TX11TextInput();
  TX11TextInput(const TX11TextInput&) = delete;
  TX11TextInput& operator=(const TX11TextInput&) = delete;

  // Whether the input method took the event (a key that is part of a composition): the event is
  // then not translated.
  bool Filter(XEvent& Event);
  // The window goes: its input context with it.
  void Forget(Window Xid);
  void Focus(Window Xid, bool In);
  // The UTF-8 text a key press types (empty: none); Typed gets the key's symbol.
  std::string TypedUtf8(XKeyEvent& Key, KeySym& Typed);

 private:
  XIC ContextFor(Window Xid);

  Display* FDpy;
  XIM FIm = nullptr;
  bool FTriedIm = false;
  std::unordered_map<Window, XIC> FContexts;
};

// The character a key symbol stands for (Latin-1 symbols, Unicode symbols, the code page's
// own), 0 when it types none.
char32_t UnicodeFromKeysym(unsigned long Keysym);

}  // namespace lu
