#pragma once
// <windows.h> for the back-end's own files. The runtime's headers define names that the system
// header makes macros of (VK_ESCAPE, CreateWindow): they must be read first, and the macros that
// would rename our own members are taken back. Every header of ours a back-end file needs is
// read here, before the system's.
#include "platform/graphics/Bitmap.hpp"
#include "platform/runtime/Backend.hpp"
#include "platform/runtime/UiTypes.hpp"
#include "platform/shell/FolderBrowser.hpp"
#include "platform/shell/ShellApi.hpp"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shlobj.h>

#undef CreateWindow

// Inside namespace lu the runtime's HWND, WPARAM, LPARAM, LRESULT and the shell's BROWSEINFOA and
// ITEMIDLIST hide the system's; the back-end's files name the system's ones with "::".
