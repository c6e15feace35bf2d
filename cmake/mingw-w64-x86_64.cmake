# Cross-building the Windows console program on Debian with MinGW-w64 (the posix
# thread model, g++-mingw-w64-x86-64-posix): a 64-bit console .exe linked
# statically, so that it needs no DLL beyond Windows' own. The tests run under
# wine64 (Debian's package wine64), which CMake uses as the emulator of the
# cross-built programs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZR_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZR_MINGW_TRIPLET}-windres)

# Headers, libraries and packages (GoogleTest) of the target only; programs of the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZR_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and the thread library inside the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ZR_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(ZR_WINE64 wine64)
if(ZR_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZR_WINE64})
endif()
