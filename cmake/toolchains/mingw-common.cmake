# Shared by the MinGW-w64 toolchain files; they set LUMIRA_MINGW_TRIPLET first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${LUMIRA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMIRA_MINGW_TRIPLET}-g++-posix)

# FreeType and libpng are not packaged for MinGW: scripts/setup --windows builds them into this
# prefix (one per target), and every later build finds them there.
if(NOT DEFINED LUMIRA_MINGW_DEPS)
  if(DEFINED ENV{LUMIRA_MINGW_DEPS})
    set(LUMIRA_MINGW_DEPS $ENV{LUMIRA_MINGW_DEPS})
  else()
    set(LUMIRA_MINGW_DEPS /opt/lumira-mingw)
  endif()
endif()
set(LUMIRA_MINGW_DEPS ${LUMIRA_MINGW_DEPS} CACHE PATH "Where the cross-built FreeType and libpng live")

set(CMAKE_FIND_ROOT_PATH /usr/${LUMIRA_MINGW_TRIPLET} ${LUMIRA_MINGW_DEPS}/${LUMIRA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives only (zlib's import library sits beside its archive): the programs then carry everything and run without MinGW's DLLs.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
set(ZLIB_LIBRARY /usr/${LUMIRA_MINGW_TRIPLET}/lib/libz.a CACHE FILEPATH "")
# pkg-config must not hand out the build machine's own libraries.
set(ENV{PKG_CONFIG_LIBDIR} ${LUMIRA_MINGW_DEPS}/${LUMIRA_MINGW_TRIPLET}/lib/pkgconfig:/usr/${LUMIRA_MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Self-contained programs: the C++ runtime, libgcc and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Programs run under Wine in the tests: CTest starts them through this wrapper.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run)
