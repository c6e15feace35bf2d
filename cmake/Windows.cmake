# The Windows console program, cross-built with MinGW-w64 (scripts/build-windows,
# cmake/mingw-w64-x86_64.cmake): the portable layers, the host's implementations
# in windows/, and the program's entry main/zrconfig_windows_main.cpp.
# Printing is not part of the Windows program: nothing of the printer capture or
# the page renderer is built here.
#
# The tests are those of the portable layers and of windows/, each folder
# one .exe that runs whole under wine (CMAKE_CROSSCOMPILING_EMULATOR): one wine
# start per folder, not one per case. Their ctest names begin with "wine.".
zr_layer(windows FOLDER windows LINKS dossession host text)

add_executable(zrconfig main/zrconfig_windows_main.cpp)
target_link_libraries(zrconfig PRIVATE zr_main zr_cli zr_windows zr_warnings)
# wmain: the arguments as the user typed them, in UTF-16.
target_link_options(zrconfig PRIVATE -municode)
set_target_properties(zrconfig PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

if(NOT ZR_TESTS)
  return()
endif()

enable_testing()
find_package(GTest REQUIRED)


file(GLOB ZR_DOUBLE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/doubles/*.cpp)
add_library(zrdoubles STATIC ${ZR_DOUBLE_SOURCES})
target_include_directories(zrdoubles PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zrdoubles PUBLIC zr_main zr_cli PRIVATE zr_warnings)

# The folders of tests that hold for every platform, and the Windows platform's own.
foreach(folder core console config cli main screen dossession windows)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    continue()
  endif()
  add_executable(${folder}_tests ${sources})
  target_link_libraries(${folder}_tests PRIVATE zrdoubles GTest::gtest GTest::gtest_main zr_warnings)
  set_target_properties(${folder}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME wine.${folder} COMMAND ${folder}_tests --gtest_brief=1)
endforeach()
if(TARGET cli_tests)
  # --help and --version are checked against the sources, the manual page and LICENSE.
  target_compile_definitions(cli_tests PRIVATE ZR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               ZR_PROJECT_VERSION="${PROJECT_VERSION}")
endif()
if(TARGET dossession_tests)
  target_link_libraries(dossession_tests PRIVATE zr_dossession)
endif()
if(TARGET windows_tests)
  target_link_libraries(windows_tests PRIVATE zr_windows)
  # The main program a run hands over to in the tests under wine: a tiny Windows
  # ZR.EXE that notes how it was started and ends with a status of its own.
  add_executable(zr_exe_stand_in tests/windows/standin/StandInMainProgram.cpp)
  target_link_libraries(zr_exe_stand_in PRIVATE zr_warnings)
  target_link_options(zr_exe_stand_in PRIVATE -municode)
  set_target_properties(zr_exe_stand_in PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                                   OUTPUT_NAME ZR)
  target_compile_definitions(windows_tests PRIVATE ZR_TEST_STAND_IN="$<TARGET_FILE_NAME:zr_exe_stand_in>")
  add_dependencies(windows_tests zr_exe_stand_in)
endif()

