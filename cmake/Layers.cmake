# The layers of the system as libraries, and the rules the build holds them to.
#
#   zr_layer(NAME FOLDER dir [LINKS layer...] [EXCLUDE file...])
#       the library zr_NAME of dir/*.cpp (an interface library when there are
#       none), which links the layers named and sees the headers of dir/
#
# Every file includes a header by its path from the project's root
# ("screen/EditSequence.h"); that root is every layer's include directory, so a
# compiler's message names the source file itself. Every layer declared so is held
# by the build, with nothing more to declare, to these rules (each breach fails
# `cmake --build` with a message naming the file):
# - the include step (cmake/CheckIncludes.cmake): each quoted include of a file of
#   a layer names a header of its own layer or of a layer it links, directly or
#   not, and no include climbs out with ".." or names an absolute path; it runs
#   before any layer is compiled, and again whenever one of the files changes;
# - every header of every layer compiles on its own (zr_NAME_headers: one
#   translation unit per header);
# - the symbol step (cmake/CheckLayerSymbols.cmake), read from the libraries'
#   symbol tables: a layer defines only what its own headers declare, and uses only
#   what it or a layer it links defines.
# A folder inside another layer's folder is a layer of its own (print/pdf).

set(ZR_LAYER_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
set_property(GLOBAL PROPERTY ZR_LAYERS "")

function(zr_layer name)
  cmake_parse_arguments(L "" "FOLDER" "LINKS;EXCLUDE" ${ARGN})
  set(source_dir ${PROJECT_SOURCE_DIR})
  set(folder ${L_FOLDER})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/${folder}/*.h)
  file(GLOB all_sources CONFIGURE_DEPENDS ${source_dir}/${folder}/*.cpp)
  set(sources ${all_sources})
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${source_dir}/${excluded})
  endforeach()

  set(target zr_${name})
  list(TRANSFORM L_LINKS PREPEND zr_ OUTPUT_VARIABLE links)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${source_dir})
    target_link_libraries(${target} PUBLIC ${links} PRIVATE zr_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${source_dir})
    target_link_libraries(${target} INTERFACE ${links})
  endif()
  add_dependencies(${target} zr_include_rules)

  # Each header compiled on its own.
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

  list(TRANSFORM headers PREPEND ${source_dir}/ OUTPUT_VARIABLE header_paths)
  set_property(GLOBAL APPEND PROPERTY ZR_LAYERS ${name})
  set_property(GLOBAL PROPERTY ZR_LAYER_${name}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY ZR_LAYER_${name}_LINKS ${L_LINKS})
  set_property(GLOBAL PROPERTY ZR_LAYER_${name}_HEADERS ${header_paths})
  set_property(GLOBAL PROPERTY ZR_LAYER_${name}_FILES ${header_paths} ${sources})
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

# The include step and the symbol step, over every layer declared. Both read one
# description, a line a layer: name|folder|the layers it sees (itself first)|its
# library|its headers|its files (lists comma-separated).
function(zr_layer_rules)
  get_property(layers GLOBAL PROPERTY ZR_LAYERS)
  set(description "")
  set(all_files "")
  set(libraries "")
  foreach(name ${layers})
    zr_layer_closure(${name} visible)
    get_property(folder GLOBAL PROPERTY ZR_LAYER_${name}_FOLDER)
    get_property(headers GLOBAL PROPERTY ZR_LAYER_${name}_HEADERS)
    get_property(files GLOBAL PROPERTY ZR_LAYER_${name}_FILES)
    get_property(has_library GLOBAL PROPERTY ZR_LAYER_${name}_HAS_LIBRARY)
    set(library "")
    if(has_library)
      set(library "$<TARGET_FILE:zr_${name}>")
      list(APPEND libraries zr_${name})
    endif()
    list(APPEND all_files ${files})
    list(JOIN visible "," visible)
    list(JOIN headers "," headers)
    list(JOIN files "," files)
    string(APPEND description "${name}|${folder}|${visible}|${library}|${headers}|${files}\n")
  endforeach()
  set(layer_file ${CMAKE_BINARY_DIR}/layer-rules/layers.txt)
  file(GENERATE OUTPUT ${layer_file} CONTENT "${description}")

  set(include_stamp ${CMAKE_BINARY_DIR}/layer-rules/includes.stamp)
  add_custom_command(OUTPUT ${include_stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER_FILE=${layer_file} -DSTAMP=${include_stamp}
            -P ${ZR_LAYER_CMAKE_DIR}/CheckIncludes.cmake
    DEPENDS ${all_files} ${layer_file} ${ZR_LAYER_CMAKE_DIR}/CheckIncludes.cmake
    COMMENT "Checking the includes of every layer"
    VERBATIM)
  add_custom_target(zr_include_rules DEPENDS ${include_stamp})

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
  set(symbol_stamp ${CMAKE_BINARY_DIR}/layer-rules/symbols.stamp)
  add_custom_command(OUTPUT ${symbol_stamp}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLAYER_FILE=${layer_file} -DSTAMP=${symbol_stamp}
            -P ${ZR_LAYER_CMAKE_DIR}/CheckLayerSymbols.cmake
    DEPENDS ${libraries} ${layer_file} ${ZR_LAYER_CMAKE_DIR}/CheckLayerSymbols.cmake
    COMMENT "Checking what each layer defines and uses"
    VERBATIM)
  add_custom_target(zr_layer_symbols ALL DEPENDS ${symbol_stamp})
endfunction()
