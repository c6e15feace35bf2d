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

# The program's manifest (windows/zrconfig.exe.manifest.in), linked into it as its
# resource 1 of type RT_MANIFEST (24), the one Windows reads when it starts it.
enable_language(RC)
set(ZR_MANIFEST_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
configure_file(windows/zrconfig.exe.manifest.in ${CMAKE_BINARY_DIR}/manifest/zrconfig.exe.manifest @ONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/manifest/zrconfig.rc CONTENT "1 24 \"zrconfig.exe.manifest\"\n")
set_source_files_properties(${CMAKE_BINARY_DIR}/manifest/zrconfig.rc PROPERTIES
  OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/manifest/zrconfig.exe.manifest)

add_executable(zrconfig main/zrconfig_windows_main.cpp ${CMAKE_BINARY_DIR}/manifest/zrconfig.rc)
target_link_libraries(zrconfig PRIVATE zr_main zr_cli zr_windows zr_warnings)
# wmain: the arguments as the user typed them, in UTF-16.
target_link_options(zrconfig PRIVATE -municode)
set_target_properties(zrconfig PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# ZRPRINT.COM beside zrconfig.exe, for the zip (scripts/package-windows).
add_subdirectory(dos)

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
foreach(folder core console printer config cli main screen dossession windows)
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
  # Another program that holds a file open with a share mode of the test's choice.
  add_executable(zr_file_holder tests/windows/holder/FileHolder.cpp)
  target_link_libraries(zr_file_holder PRIVATE zr_warnings)
  target_link_options(zr_file_holder PRIVATE -municode)
  set_target_properties(zr_file_holder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(windows_tests PRIVATE ZR_TEST_STAND_IN="$<TARGET_FILE_NAME:zr_exe_stand_in>"
                                                   ZR_TEST_FILE_HOLDER="$<TARGET_FILE_NAME:zr_file_holder>")
  add_dependencies(windows_tests zr_exe_stand_in zr_file_holder zrconfig)
endif()

