# The build refuses what the layers forbid (cmake/Layers.cmake), shown on a small
# project of three layers (layer-fixture/: base, header-only; low on base; high on low)
# and one without C++ files (data).
# It builds as it is; then each breach, made by an edit or a new file, must fail
# the next `cmake --build` with its own message, and the build is whole again once
# the breach is undone.
#   cmake -DFIXTURE=dir -DLAYERS_CMAKE=Layers.cmake -DWORK_DIR=dir -DCXX=c++ -P LayerRules.cmake
cmake_policy(VERSION 3.25)
set(source ${WORK_DIR}/source)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${FIXTURE}/ DESTINATION ${source})

function(build_fixture out_status out_log)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(${out_status} ${status} PARENT_SCOPE)
  set(${out_log} "${log}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build} -DCMAKE_CXX_COMPILER=${CXX}
                        -DZR_LAYERS_CMAKE=${LAYERS_CMAKE}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fixture does not configure:\n${log}")
endif()
build_fixture(status log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fixture does not build as it is:\n${log}")
endif()

set(failures "")
set(edited "")
# One part of a breach: the text appended to the file (or the file made of it).
function(edit file text)
  set(path ${source}/${file})
  if(EXISTS ${path} AND NOT file IN_LIST edited)
    file(READ ${path} before)
    file(WRITE ${WORK_DIR}/before/${file} "${before}")
  endif()
  file(APPEND ${path} "${text}")
  list(APPEND edited ${file})
  set(edited "${edited}" PARENT_SCOPE)
endfunction()

# The breach made by the edits since the last one: the build fails with a message
# matching EXPECTED; undone, it builds again.
function(expect_refused description expected)
  build_fixture(status log)
  # CMake wraps the lines of its messages: blanks and line ends count as one blank.
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${log}")
  if(status EQUAL 0)
    list(APPEND failures "${description}: the build did not fail")
  elseif(NOT flat MATCHES "${expected}")
    list(APPEND failures "${description}: the build failed without saying \"${expected}\":\n${log}")
  endif()
  foreach(file ${edited})
    if(EXISTS ${WORK_DIR}/before/${file})
      # Written anew, so that the build sees the file change again.
      file(READ ${WORK_DIR}/before/${file} before)
      file(WRITE ${source}/${file} "${before}")
      file(REMOVE ${WORK_DIR}/before/${file})
    else()
      file(REMOVE ${source}/${file})
    endif()
  endforeach()
  build_fixture(status log)
  if(NOT status EQUAL 0)
    list(APPEND failures "${description}: the build stays broken once it is undone:\n${log}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
  set(edited "" PARENT_SCOPE)
endfunction()

edit(high/High.cpp "#include \"../low/Low.h\"\n")
expect_refused("an edit that includes a header by a relative path"
  "high/High\\.cpp: #include of \\.\\./low/Low\\.h climbs out of the project's folders")

edit(low/Climb.h "#pragma once\n#include \"low/../high/High.h\"\n")
expect_refused("a new header that climbs through its parent folder"
  "low/Climb\\.h: #include of low/\\.\\./high/High\\.h climbs out of the project's folders")

edit(low/Low.cpp "#include \"high/High.h\"\n")
expect_refused("a layer that includes a header of a layer above it"
  "low/Low\\.cpp: #include of high/High\\.h: layer low does not link high \\(it sees low, base\\)")

edit(high/Elsewhere.h "#pragma once\n#include \"nowhere/Thing.h\"\n")
expect_refused("an include of a folder that is no layer" "high/Elsewhere\\.h: #include of nowhere/Thing\\.h names no header of a layer")

edit(low/Alone.h "#pragma once\nnamespace zr { inline std::string alone() { return {}; } }\n")
expect_refused("a header that does not stand alone" "layer-headers/low/low/Alone\\.h\\.cpp")

edit(base/Alone.h "#pragma once\nnamespace zr { inline std::string alone() { return {}; } }\n")
expect_refused("a header of the header-only layer that does not stand alone" "layer-headers/base/base/Alone\\.h\\.cpp")

edit(low/Low.h "namespace zr { int foreign(); }\n")
edit(high/High.cpp "namespace zr { int foreign() { return 2; } }\n")
expect_refused("a function declared in one layer and defined in another"
  "layer high defines zr::foreign\\(\\), but no header of high declares foreign")

edit(high/High.h "namespace zr { int upward(); }\n")
edit(high/High.cpp "namespace zr { int upward() { return 3; } }\n")
edit(low/Low.h "namespace zr { int lowAndUpward(); }\n")
edit(low/Low.cpp "namespace zr { int upward(); int lowAndUpward() { return upward(); } }\n")
expect_refused("a layer that uses what a layer above it defines"
  "layer low uses zr::upward\\(\\), which layer high defines, and low does not link high")

if(failures)
  string(REPLACE ";" "\n" report "${failures}")
  message(FATAL_ERROR "${report}")
endif()
