# Installing and the Debian package: the program, its manual page compressed, and
# the copyright and changelog that a Debian package carries in its documentation.
# `cpack -G DEB` in the build directory makes the package (scripts/package does it
# all, with the hardening flags of dpkg-buildflags and a lintian check).
#
# The maintainer is a setting: -DZR_PACKAGE_MAINTAINER="Name <address>" names who
# builds and answers for the package, in its control file and its changelog.
include(GNUInstallDirs)

set(ZR_PACKAGE_MAINTAINER "zrconfig maintainers <zrconfig@example.org>"
  CACHE STRING "Maintainer named in the Debian package and its changelog")

# The manual page and the changelog name the version they describe; configuring
# stops when either names another than the project's, so that no release carries a
# stale one.
function(zr_expect_project_version file pattern)
  file(READ ${PROJECT_SOURCE_DIR}/${file} text)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${file} names no version where expected")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${file} is for version ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${file})
endfunction()
zr_expect_project_version(doc/zrconfig.1 "\\.TH [^\n]* \"zrconfig ([0-9.]+)\"")
zr_expect_project_version(packaging/changelog.in "^zrconfig \\(([0-9.]+)\\)")

set(ZR_DOCUMENTS ${CMAKE_BINARY_DIR}/documents)
file(MAKE_DIRECTORY ${ZR_DOCUMENTS})
find_program(ZR_GZIP gzip REQUIRED)

# The copyright file in the machine-readable form, made from LICENSE: its notice
# line, then the license text as the indented field of "License: Expat" (the MIT
# license under Debian's name), a blank line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(Permission.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the permission text")
endif()
set(ZR_COPYRIGHT_HOLDERS "${CMAKE_MATCH_1}")
set(license_text "${CMAKE_MATCH_2}")
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
file(WRITE ${ZR_DOCUMENTS}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zrconfig

Files: *
Copyright: ${ZR_COPYRIGHT_HOLDERS}
License: Expat
 ${license_text}
")

configure_file(packaging/changelog.in ${ZR_DOCUMENTS}/changelog @ONLY)

function(zr_gzip input output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${ZR_GZIP} -DINPUT=${input} -DOUTPUT=${output}
            -P ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
    COMMENT "Compressing ${output}")
endfunction()
zr_gzip(${PROJECT_SOURCE_DIR}/doc/zrconfig.1 ${ZR_DOCUMENTS}/zrconfig.1.gz)
zr_gzip(${ZR_DOCUMENTS}/changelog ${ZR_DOCUMENTS}/changelog.gz)
add_custom_target(documents ALL DEPENDS ${ZR_DOCUMENTS}/zrconfig.1.gz ${ZR_DOCUMENTS}/changelog.gz)

install(TARGETS zrconfig RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The print helper in the package's own library directory, where zrconfig looks
# for it (bin/../lib/zrconfig).
install(TARGETS zrconfig-print RUNTIME DESTINATION lib/zrconfig)
install(FILES ${ZR_DOCUMENTS}/zrconfig.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ZR_DOCUMENTS}/copyright ${ZR_DOCUMENTS}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME zrconfig)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Configuration utility of a 1985 personal-finance package for PC terminals")
set(CPACK_PACKAGE_DESCRIPTION "zrconfig asks for the data drive, shows the printer codes and colour
settings of ZR.CNF on one 80x25 terminal screen, lets the user retype
them, writes ZR.CNF byte for byte and starts the main program ZR.EXE
in its place. From scripts, --print and --set read and change ZR.CNF
without a terminal.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The package depends on what its programs link, as dpkg-shlibdeps (dpkg-dev) reads
# it from them: the C and C++ runtime and the terminfo library for zrconfig;
# fontconfig, zlib, libpaper and libcups for the print helper.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The print helper draws in DejaVu Sans Mono, which no link names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# A DOS ZR.EXE runs in DOSBox, and print jobs go to a printer through CUPS; the
# configuration screen and the commands need neither.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "dosbox, cups")
include(CPack)
