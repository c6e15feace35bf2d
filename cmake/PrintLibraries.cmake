# The libraries of the print helper, all build dependencies: cairo with its PDF
# surface and FreeType fonts, fontconfig (libcairo2-dev, libfontconfig-dev),
# libpaper (libpaper-dev) and libcups (libcups2-dev).
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZR_CAIRO IMPORTED_TARGET cairo-pdf cairo-ft fontconfig)
if(NOT ZR_CAIRO_FOUND)
  message(FATAL_ERROR "cairo or fontconfig is missing: apt-get install libcairo2-dev libfontconfig-dev")
endif()
find_path(ZR_PAPER_INCLUDE_DIR paper.h)
find_library(ZR_PAPER_LIBRARY paper)
if(NOT ZR_PAPER_INCLUDE_DIR OR NOT ZR_PAPER_LIBRARY)
  message(FATAL_ERROR "libpaper is missing: apt-get install libpaper-dev")
endif()
find_path(ZR_CUPS_INCLUDE_DIR cups/cups.h)
find_library(ZR_CUPS_LIBRARY cups)
if(NOT ZR_CUPS_INCLUDE_DIR OR NOT ZR_CUPS_LIBRARY)
  message(FATAL_ERROR "libcups is missing: apt-get install libcups2-dev")
endif()
