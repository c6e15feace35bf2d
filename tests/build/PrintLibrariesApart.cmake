# zrconfig loads none of the printing libraries (fontconfig, zlib, libpaper,
# libcups): they would multiply the memory of every run on the screen. The print
# helper zrconfig-print, which zrconfig starts for each job, loads each of them,
# which shows that the names looked for are the names the system loads.
#   cmake -DPROGRAM=zrconfig -DHELPER=zrconfig-print -P PrintLibrariesApart.cmake
cmake_policy(VERSION 3.25)
set(libraries libfontconfig libz libpaper libcups)
set(failures "")

function(loaded_by program result)
  execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE loaded ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd ${program} failed: ${err}")
  endif()
  set(${result} "${loaded}" PARENT_SCOPE)
endfunction()

loaded_by(${PROGRAM} program_loads)
loaded_by(${HELPER} helper_loads)
foreach(library ${libraries})
  if(program_loads MATCHES "${library}\\.so")
    list(APPEND failures "${PROGRAM} loads ${library}")
  endif()
  if(NOT helper_loads MATCHES "${library}\\.so")
    list(APPEND failures "${HELPER} does not load ${library}")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
