# The layers of the system as libraries, and the rules the build holds them to.
#
# Every layer gets an include root of its own in the build tree that holds only
# its folder (a symbolic link to the source folder); a layer sees the include
# roots of the layers it links and no others. So `#include "main/Run.h"` from
# screen/ finds no such file, and the build fails where a dependency would run
# upwards.
#
#   zr_layer(NAME FOLDER dir [LINKS layer...] [EXCLUDE file...])
#       a library zr_NAME of dir/*.cpp (an interface library when there are none)
#   zr_layer(NAME INTERFACE HEADERS_OF dir)
#       a header-only layer of the headers directly in dir (not its subfolders)
#   zr_layer_checks()
#       ctest cases that show that each layer cannot include a header of a layer
#       it does not link
#
# Every layer declared so is held by the build, with nothing more to declare, to
# these rules (each breach fails `cmake --build`):
# - no include climbs out of the include roots: no `..` and no absolute path in an
#   include of any file of any layer (zr_include_rules, a step every layer library
#   waits for, which runs again whenever one of those files changes;
#   cmake/CheckIncludes.cmake);
# - every header of every layer compiles on its own, with only what its layer sees
#   (zr_NAME_headers: one translation unit per header);
# - a layer defines only what its own headers declare, and uses only what it
#   defines itself or a layer it links defines (zr_layer_symbols, read from the
#   libraries' symbol tables; cmake/CheckLayerSymbols.cmake).

set(ZR_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
set(ZR_LAYER_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
set_property(GLOBAL PROPERTY ZR_LAYERS "")
set_property(GLOBAL PROPERTY ZR_LAYER_FILES "")

function(zr_layer name)
  cmake_parse_arguments(L "INTERFACE" "FOLDER;HEADERS_OF" "LINKS;EXCLUDE" ${ARGN})
  set(root ${ZR_LAYER_ROOT}/${name})
  set(source_dir ${PROJECT_SOURCE_DIR})
  if(L_HEADERS_OF)
    set(folder ${L_HEADERS_OF})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/${folder}/*.h)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${headers})
      file(CREATE_LINK ${source_dir}/${header} ${root}/${header} SYMBOLIC)
    endforeach()
  else()
    set(folder ${L_FOLDER})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/${folder}/*.h)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    # A layer that was header-only in an earlier configuration left a folder of
    # links to its headers there.
    if(IS_DIRECTORY ${root}/${folder} AND NOT IS_SYMLINK ${root}/${folder})
      file(REMOVE_RECURSE ${root}/${folder})
    endif()
    file(CREATE_LINK ${source_dir}/${folder} ${root}/${folder} SYMBOLIC)
  endif()

  file(GLOB all_sources CONFIGURE_DEPENDS ${source_dir}/${folder}/*.cpp)
  set(sources "")
  if(NOT L_INTERFACE)
    set(sources ${all_sources})
    foreach(excluded ${L_EXCLUDE})
      list(REMOVE_ITEM sources ${source_dir}/${excluded})
    endforeach()
  endif()

  set(target zr_${name})
  set(links "")
  foreach(link ${L_LINKS})
    list(APPEND links zr_${link})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${links} PRIVATE zr_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${links})
  endif()
  add_dependencies(${target} zr_include_rules)

  # Each header compiled on its own, in the layer's own sight.
  set(header_units "")
  foreach(header ${headers})
    set(unit ${CMAKE_BINARY_DIR}/layer-headers/${name}/${header}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
    list(APPEND header_units ${unit})
  endforeach()
  if(header_units)
    add_library(${target}_headers OBJECT ${header_units})
    target_link_libraries(${target}_headers PRIVATE ${target} zr_warnings)
    add_dependencies(${target}_headers zr_include_rules)
  endif()

  set(files "")
  foreach(header ${headers})
    list(APPEND files ${source_dir}/${header})
  endforeach()
  list(APPEND files ${all_sources})
  set_property(GLOBAL APPEND PROPERTY ZR_LAYER_FILES ${files})
  set_property(GLOBAL APPEND PROPERTY ZR_LAYERS ${name})
  set_property(GLOBAL PROPERTY ZR_LAYER_${name}_LINKS ${L_LINKS})
  set_property(GLOBAL PROPERTY ZR_LAYER_${name}_HEADERS ${headers})
  set_property(GLOBAL PROPERTY ZR_LAYER_${name}_HAS_LIBRARY ${sources})

  # The rules that need every layer are set up once all are declared.
  get_property(deferred GLOBAL PROPERTY ZR_LAYER_RULES_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY ZR_LAYER_RULES_DEFERRED TRUE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zr_layer_rules)
  endif()
endfunction()

# The layers that `name` sees: itself and every layer it links, directly or not.
function(zr_layer_closure name out)
  set(seen ${name})
  set(queue ${name})
  while(queue)
    list(POP_FRONT queue current)
    get_property(links GLOBAL PROPERTY ZR_LAYER_${current}_LINKS)
    foreach(link ${links})
      if(NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The include step and the symbol step, over every layer declared.
function(zr_layer_rules)
  get_property(files GLOBAL PROPERTY ZR_LAYER_FILES)
  list(REMOVE_DUPLICATES files)
  set(list_file ${CMAKE_BINARY_DIR}/layer-rules/files.txt)
  string(REPLACE ";" "\n" file_lines "${files}")
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${file_lines}\n")
  set(include_stamp ${CMAKE_BINARY_DIR}/layer-rules/includes.stamp)
  add_custom_command(OUTPUT ${include_stamp}
    COMMAND ${CMAKE_COMMAND} -DFILE_LIST=${list_file} -DSTAMP=${include_stamp}
            -P ${ZR_LAYER_CMAKE_DIR}/CheckIncludes.cmake
    DEPENDS ${files} ${list_file} ${ZR_LAYER_CMAKE_DIR}/CheckIncludes.cmake
    COMMENT "Checking the includes of every layer"
    VERBATIM)
  add_custom_target(zr_include_rules DEPENDS ${include_stamp})

  # One line per layer with a library: name|library|layers it sees|its headers.
  get_property(layers GLOBAL PROPERTY ZR_LAYERS)
  set(description "")
  set(libraries "")
  foreach(name ${layers})
    get_property(has_library GLOBAL PROPERTY ZR_LAYER_${name}_HAS_LIBRARY)
    if(NOT has_library)
      continue()
    endif()
    zr_layer_closure(${name} visible)
    get_property(headers GLOBAL PROPERTY ZR_LAYER_${name}_HEADERS)
    set(header_paths "")
    foreach(header ${headers})
      list(APPEND header_paths ${PROJECT_SOURCE_DIR}/${header})
    endforeach()
    string(REPLACE ";" "," visible "${visible}")
    string(REPLACE ";" "," header_paths "${header_paths}")
    string(APPEND description "${name}|$<TARGET_FILE:zr_${name}>|${visible}|${header_paths}\n")
    list(APPEND libraries zr_${name})
  endforeach()
  if(NOT CMAKE_NM)
    message(WARNING "no nm for this compiler: what each layer defines and uses is not checked")
    return()
  endif()
  # The step tells the definitions that every user of a header repeats (inline
  # functions, templates, vtables) by their weak binding in ELF objects. In the COFF
  # objects of the Windows cross-build they are strong symbols in COMDAT sections,
  # which nm does not tell apart, so there the step is left out.
  if(NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    message(STATUS "objects are not ELF: what each layer defines and uses is not checked in this build")
    return()
  endif()
  set(layer_file ${CMAKE_BINARY_DIR}/layer-rules/layers.txt)
  file(GENERATE OUTPUT ${layer_file} CONTENT "${description}")
  set(symbol_stamp ${CMAKE_BINARY_DIR}/layer-rules/symbols.stamp)
  add_custom_command(OUTPUT ${symbol_stamp}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLAYER_FILE=${layer_file} -DSTAMP=${symbol_stamp}
            -P ${ZR_LAYER_CMAKE_DIR}/CheckLayerSymbols.cmake
    DEPENDS ${libraries} ${layer_file} ${ZR_LAYER_CMAKE_DIR}/CheckLayerSymbols.cmake
    COMMENT "Checking what each layer defines and uses"
    VERBATIM)
  add_custom_target(zr_layer_symbols ALL DEPENDS ${symbol_stamp})
endfunction()

function(zr_layer_checks)
  get_property(layers GLOBAL PROPERTY ZR_LAYERS)
  foreach(name ${layers})
    zr_layer_closure(${name} visible)
    set(include_roots "")
    foreach(layer ${visible})
      list(APPEND include_roots ${ZR_LAYER_ROOT}/${layer})
    endforeach()
    # One header of every layer this one does not see.
    set(forbidden "")
    foreach(other ${layers})
      get_property(other_headers GLOBAL PROPERTY ZR_LAYER_${other}_HEADERS)
      if(NOT other IN_LIST visible AND other_headers)
        list(GET other_headers 0 first)
        list(APPEND forbidden ${first})
      endif()
    endforeach()
    if(NOT forbidden)
      continue()  # it sees every layer that has headers
    endif()
    string(REPLACE ";" "|" forbidden_arg "${forbidden}")
    string(REPLACE ";" "|" roots_arg "${include_roots}")
    add_test(NAME layers.${name}
      COMMAND ${CMAKE_COMMAND}
        -DCOMPILER=${CMAKE_CXX_COMPILER}
        -DINCLUDE_ROOTS=${roots_arg}
        -DFORBIDDEN_HEADERS=${forbidden_arg}
        -DWORK_DIR=${CMAKE_BINARY_DIR}/layer-checks/${name}
        -P ${ZR_LAYER_CMAKE_DIR}/CheckLayerIncludes.cmake)
  endforeach()
endfunction()
