#pragma once
// Keyboard translation from X keysyms to what the runtime speaks: virtual-key codes for key
// presses and code page 1252 bytes for typed characters. Kept free of Xlib types so that the
// tables can be checked without a server.
#include <cstdint>
#include <optional>

namespace lu {

// The virtual-key code of a keysym as X reports it for the key's first level (XLookupKeysym
// index 0), 0 for keys the runtime has no code for. Letters map to 'A'..'Z' whatever their case.
std::uint16_t VirtualKeyFromKeysym(std::uint32_t Keysym);

// True for the keypad keysyms whose meaning NumLock switches (KP_Home / KP_7 and so on): for
// those the caller looks up the second level when NumLock is on.
bool IsKeypadKeysym(std::uint32_t Keysym);

// The cp1252 byte a keysym types, none when it types nothing printable in that code page. Control
// characters (Return, Tab, BackSpace, Escape, Ctrl+letter) come from XLookupString, not from here.
std::optional<std::uint8_t> Cp1252FromKeysym(std::uint32_t Keysym);

}  // namespace lu
