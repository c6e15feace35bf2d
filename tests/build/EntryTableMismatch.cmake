# The screen's table of places (screen/EntryFields.h) cannot build unless it has
# one row for every entry of the entry table (config/Entries.h), in its order, and
# the screen's layout (screen/Layout.cpp) unless every entry has its labels.
# Copies of both headers, each changed as a careless edit would change it, stand
# in front of the real ones; the screen's header must compile unchanged and fail
# with each change, with the message of its check.
#   cmake -DCOMPILER=c++ -DSOURCE_DIR=dir -DINCLUDE_ROOTS=a|b -DWORK_DIR=dir -P EntryTableMismatch.cmake
cmake_policy(VERSION 3.25)
string(REPLACE "|" ";" roots "${INCLUDE_ROOTS}")
file(READ ${SOURCE_DIR}/screen/EntryFields.h fields)
file(READ ${SOURCE_DIR}/config/Entries.h entries)
set(failures "")

# Compiles the screen's header (or the file given after the expected message) with
# the given texts of both headers; expected is empty for "compiles", else the
# message the compiler must give.
function(try_tables description fields_text entries_text expected)
  set(compiled screen/EntryFields.h)
  if(ARGC GREATER 4)
    set(compiled ${ARGV4})
  endif()
  set(dir ${WORK_DIR}/${description})
  string(REPLACE " " "_" dir "${dir}")
  file(REMOVE_RECURSE ${dir})
  file(WRITE ${dir}/screen/EntryFields.h "${fields_text}")
  file(WRITE ${dir}/config/Entries.h "${entries_text}")
  file(WRITE ${dir}/unit.cpp "#include \"${compiled}\"\n")
  set(flags -std=c++20 -fsyntax-only -I${dir})
  foreach(root ${roots})
    list(APPEND flags -I${root})
  endforeach()
  execute_process(COMMAND ${COMPILER} ${flags} ${dir}/unit.cpp RESULT_VARIABLE status ERROR_VARIABLE err)
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      list(APPEND failures "${description}: does not compile:\n${err}")
    endif()
  elseif(status EQUAL 0)
    list(APPEND failures "${description}: compiles")
  elseif(NOT err MATCHES "${expected}")
    list(APPEND failures "${description}: fails without \"${expected}\":\n${err}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# One row of the screen's table, by the entry it names.
function(field_row entry out)
  if(NOT fields MATCHES "\n( *{\\.entry = \"${entry}\"[^\n]*\n)")
    message(FATAL_ERROR "screen/EntryFields.h has no row for ${entry} on one line")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

try_tables("tables as they are" "${fields}" "${entries}" "")

field_row(brandPc last)
string(REPLACE "${last}" "" short "${fields}")
try_tables("screen table one row short" "${short}" "${entries}" "one field for every entry")

field_row(color1 first)
field_row(color2 second)
string(REPLACE "${first}" "@FIRST@" swapped "${fields}")
string(REPLACE "${second}" "${first}" swapped "${swapped}")
string(REPLACE "@FIRST@" "${second}" swapped "${swapped}")
try_tables("screen rows swapped" "${swapped}" "${entries}" "the fields stand in the order")

if(NOT entries MATCHES "(\n *{\"brandPc\"[^\n]*\n)")
  message(FATAL_ERROR "config/Entries.h has no row for brandPc on one line")
endif()
set(last_entry "${CMAKE_MATCH_1}")
string(REPLACE "${last_entry}" "${last_entry}    {\"printerBold\", \"print-bold\", EntryKind::PrinterCodes, 20, 10, \"\"},\n"
       longer "${entries}")
try_tables("entry table one row longer" "${fields}" "${longer}" "one field for every entry")

# A ninth entry in both tables, without its labels on the screen.
field_row(compressedToNormal codes_row)
string(REPLACE "compressedToNormal\", .row = 14" "printerBold\", .row = 15" bold_row "${codes_row}")
string(REPLACE ".helpFirst = true" ".helpFirst = false" bold_row "${bold_row}")
string(REPLACE "${codes_row}" "${codes_row}${bold_row}" ninth_fields "${fields}")
try_tables("layout tables as they are" "${fields}" "${entries}" "" screen/Layout.cpp)
try_tables("a ninth entry without its labels" "${ninth_fields}" "${longer}"
           "each entry of config/Entries.h has its label" screen/Layout.cpp)

if(failures)
  string(REPLACE ";" "\n" report "${failures}")
  message(FATAL_ERROR "${report}")
endif()
