# cmake -DFILE_LIST=files.txt -DSTAMP=stamp -P CheckIncludes.cmake
# The include step of the build (Layers.cmake): every include of every file of
# every layer names its file from an include root, as "layer/File.h". An include
# that climbs out with ".." (or names an absolute path) would reach any folder
# whatever the layer links, so it fails the build, naming the file and the line.
cmake_policy(VERSION 3.25)
file(STRINGS ${FILE_LIST} files)
set(breaches "")
foreach(file ${files})
  if(NOT EXISTS ${file})
    continue()  # removed since the build was configured; the next configure forgets it
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*)[\">]")
      continue()
    endif()
    set(path "${CMAKE_MATCH_1}")
    if(path MATCHES "(^|[/\\\\])\\.\\.([/\\\\]|$)" OR path MATCHES "^[/\\\\]" OR path MATCHES "^[A-Za-z]:")
      list(APPEND breaches "${file}: #include of ${path} leaves the include roots of the layers")
    endif()
  endforeach()
endforeach()
if(breaches)
  string(REPLACE ";" "\n" report "${breaches}")
  message(FATAL_ERROR "${report}")
endif()
file(TOUCH ${STAMP})
