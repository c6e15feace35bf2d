# Where zrconfig's code lies in memory. The code and constants that only the
# command-line commands use (--print, --set, --printers, --render, --test-print),
# and those that run only once the screen is done (the hand-off, the DOS session,
# the collection of its print jobs, the lines at the end), go into sections of
# their own, each starting on a 64 KiB boundary, which the linker gives segments
# of their own: the system maps a file's pages in blocks of up to 64 KiB around
# each page a program touches, and such code, spread between the screen's, would
# be mapped with it.
#
# A source file says where its code goes where it is written, on a line of its own:
#   ZR_PLACEMENT(commands);       or       ZR_PLACEMENT(after_screen);
# (a declaration that compiles to nothing). The build reads the marks of every
# layer's files and writes the linker script from them (cmake/Placement.ld.cmake),
# added to GNU ld's default script; tests/build/Placement.cmake checks that every
# function of every marked file lies in its section. Only a file's own functions
# and constants move; inline functions and templates it shares with the rest stay
# where they are (a copy here would be mapped with every run).

# (A function-like macro, so given as a compiler option: CMake takes no such definition.)
add_compile_options("-DZR_PLACEMENT(section)=static_assert(true)")

# The linker script of `target`, from the marks in the files of its layers.
function(zr_placement target)
  set(script ${CMAKE_BINARY_DIR}/placement/${target}.ld)
  set(layer_file ${CMAKE_BINARY_DIR}/layer-rules/layers.txt)
  get_property(layers GLOBAL PROPERTY ZR_LAYERS)
  set(files "")
  foreach(name ${layers})
    get_property(layer_files GLOBAL PROPERTY ZR_LAYER_${name}_FILES)
    list(APPEND files ${layer_files})
  endforeach()
  add_custom_command(OUTPUT ${script}
    COMMAND ${CMAKE_COMMAND} -DLAYER_FILE=${layer_file} -DSCRIPT=${script}
            -P ${PROJECT_SOURCE_DIR}/cmake/Placement.ld.cmake
    DEPENDS ${files} ${layer_file} ${PROJECT_SOURCE_DIR}/cmake/Placement.ld.cmake
    COMMENT "Writing the placement of ${target}'s code"
    VERBATIM)
  add_custom_target(${target}_placement DEPENDS ${script})
  add_dependencies(${target} ${target}_placement)
  target_link_options(${target} PRIVATE "LINKER:-T,${script}" "LINKER:-Map=${CMAKE_BINARY_DIR}/${target}.map")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
