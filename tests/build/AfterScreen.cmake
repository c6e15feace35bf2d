# The code that runs only once the screen is done lies in zrconfig's segment of its
# own (.text.after_screen, cmake/CommandSections.ld), apart from the code the
# start-up runs: the functions of the hand-off, the DOS emulator's run and its print
# jobs, the lines at the end, within that section, which starts on a 64 KiB
# boundary; main and the screen's code outside it.
#   cmake -DPROGRAM=zrconfig -DREADELF=readelf -DNM=nm -P AfterScreen.cmake
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${READELF} -S -W ${PROGRAM} OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
if(NOT sections MATCHES "\\.text\\.after_screen +PROGBITS +([0-9a-f]+) +[0-9a-f]+ +([0-9a-f]+)")
  message(FATAL_ERROR "no section .text.after_screen in ${PROGRAM}:\n${sections}")
endif()
math(EXPR start "0x${CMAKE_MATCH_1}")
math(EXPR end "0x${CMAKE_MATCH_1} + 0x${CMAKE_MATCH_2}")
math(EXPR misaligned "${start} % 65536")
if(NOT misaligned EQUAL 0)
  message(FATAL_ERROR ".text.after_screen starts at ${start}, not on a 64 KiB boundary")
endif()

execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
set(failures "")
# Each symbol, and whether it must lie in the section.
foreach(entry "zr::DosSession::finish()|in" "zr::buildDosCommand(zr::DosMachine const&)|in"
              "zr::superviseChild(|in" "zr::collectJobs(|in" "zr::endOfSupervisedRunLines|in" "zr::startMainProgram(|in"
              "main|out" "zr::runUtility(|out" "zr::TerminalHost::open(|out")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 where)
  string(REGEX REPLACE "([][.*+?()^$\\\\|])" "\\\\\\1" pattern "${name}")
  if(NOT symbols MATCHES "\n([0-9a-f]+) [tT] ${pattern}")
    list(APPEND failures "${name}: not found")
    continue()
  endif()
  math(EXPR address "0x${CMAKE_MATCH_1}")
  if(address GREATER_EQUAL start AND address LESS end)
    set(inside in)
  else()
    set(inside out)
  endif()
  if(NOT inside STREQUAL where)
    list(APPEND failures "${name} at ${address}: ${inside}side the section (${start} to ${end})")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
