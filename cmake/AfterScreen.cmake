# The code of zrconfig that runs only once the screen is done: the hand-off to the
# main program, its run in the DOS emulator, the collection of what it printed and
# the lines at the end. Linked apart from the code the start-up runs, in a segment
# of its own that begins on a 64 KiB boundary, so that none of its pages is brought
# into memory before it runs: the kernel maps the pages around each page fault in
# blocks of 64 KiB, and without this the start-up (and so the memory the drive
# prompt takes, bench/) would take in all of it. Only the objects' own functions
# move (.text, .text.unlikely); inline functions and templates they share with the
# rest stay where they are.
#
#   zr_link_after_screen(TARGET LAYER OBJECT...)
#       OBJECT: a source file of the layer's library ("DosStart" for
#       platform/posix/DosStart.cpp in zr_posix)
#
# On ELF systems with the GNU linker script language (ld, gold, lld) only; elsewhere
# the code stays in place.

function(zr_link_after_screen target)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
  endif()
  set(lines "")
  set(layer "")
  foreach(item ${ARGN})
    if(item MATCHES "^LAYER=(.*)$")
      set(layer ${CMAKE_MATCH_1})
    else()
      string(APPEND lines "    *libzr_${layer}.a:${item}.cpp.o(.text .text.unlikely)\n")
    endif()
  endforeach()
  set(script ${CMAKE_BINARY_DIR}/after-screen.ld)
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT
"/* Made by cmake/AfterScreen.cmake: the code that runs only once the screen is done. */
SECTIONS
{
  .text.zr_after_screen : ALIGN(0x10000)
  {
@lines@  }
}
INSERT AFTER .text;
")
  target_link_options(${target} PRIVATE "LINKER:-T,${script}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
