# The layers of the system as libraries.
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
#       ctest cases that compile every header of each layer on its own and show
#       that each layer cannot include a header of a layer it does not link

set(ZR_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
set_property(GLOBAL PROPERTY ZR_LAYERS "")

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
    file(CREATE_LINK ${source_dir}/${folder} ${root}/${folder} SYMBOLIC)
  endif()

  set(sources "")
  if(NOT L_INTERFACE)
    file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/${folder}/*.cpp)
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

  set_property(GLOBAL APPEND PROPERTY ZR_LAYERS ${name})
  set_property(GLOBAL PROPERTY ZR_LAYER_${name}_LINKS ${L_LINKS})
  set_property(GLOBAL PROPERTY ZR_LAYER_${name}_HEADERS ${headers})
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

function(zr_layer_checks)
  get_property(layers GLOBAL PROPERTY ZR_LAYERS)
  foreach(name ${layers})
    zr_layer_closure(${name} visible)
    set(include_roots "")
    foreach(layer ${visible})
      list(APPEND include_roots ${ZR_LAYER_ROOT}/${layer})
    endforeach()
    get_property(own GLOBAL PROPERTY ZR_LAYER_${name}_HEADERS)
    # One header of every layer this one does not see.
    set(forbidden "")
    foreach(other ${layers})
      if(NOT other IN_LIST visible)
        get_property(other_headers GLOBAL PROPERTY ZR_LAYER_${other}_HEADERS)
        list(GET other_headers 0 first)
        list(APPEND forbidden ${first})
      endif()
    endforeach()
    string(REPLACE ";" "|" own_arg "${own}")
    string(REPLACE ";" "|" forbidden_arg "${forbidden}")
    string(REPLACE ";" "|" roots_arg "${include_roots}")
    add_test(NAME layers.${name}
      COMMAND ${CMAKE_COMMAND}
        -DCOMPILER=${CMAKE_CXX_COMPILER}
        -DINCLUDE_ROOTS=${roots_arg}
        -DOWN_HEADERS=${own_arg}
        -DFORBIDDEN_HEADERS=${forbidden_arg}
        -DWORK_DIR=${CMAKE_BINARY_DIR}/layer-checks/${name}
        -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
  endforeach()
endfunction()
