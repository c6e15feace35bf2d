# cmake -DNM=nm -DLAYER_FILE=layers.txt -DSTAMP=stamp -P CheckLayerSymbols.cmake
# The symbol step of the build (Layers.cmake), read from the symbol tables of the
# layer libraries. LAYER_FILE has one line per layer (Layers.cmake):
#   name|folder|the layers it sees (itself first)|library|headers|files
# Two rules, each breach named:
# - A layer uses only what it defines itself or a layer it links defines: a symbol
#   it leaves to the linker that another layer defines is a dependency the layers
#   do not declare (a function declared in a lower layer and defined higher up).
# - A layer defines only what its own headers declare: the name that a defined
#   symbol has in namespace zr (the function, class or namespace after "zr::", and
#   the member or name after it) appears in one of the layer's headers. A function
#   declared in another layer's header and defined in this one breaks it. (Names
#   local to a file, in an unnamed namespace or static, are no symbols of the
#   library; inline functions and templates are defined wherever they are used and
#   are not looked at.)
cmake_policy(VERSION 3.25)
file(STRINGS ${LAYER_FILE} lines)

set(layers "")
foreach(line ${lines})
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 2 visible)
  list(GET fields 3 library)
  list(LENGTH fields count)
  set(headers "")
  if(count GREATER 4)
    list(GET fields 4 headers)
  endif()
  if(library STREQUAL "")
    continue()  # a layer of headers alone
  endif()
  string(REPLACE "," ";" visible "${visible}")
  string(REPLACE "," ";" headers "${headers}")
  list(APPEND layers ${name})
  set(library_${name} ${library})
  set(visible_${name} ${visible})
  set(headers_${name} ${headers})
endforeach()

# The strong definitions (code, data, read-only data, zero-filled data) of a
# library: its external symbols of kind T, D, R or B, by their mangled names and,
# in the same order, their demangled ones.
function(strong_symbols library out_mangled out_demangled)
  foreach(form mangled demangled)
    set(options -g --defined-only)
    if(form STREQUAL "demangled")
      list(APPEND options -C)
    endif()
    execute_process(COMMAND ${NM} ${options} ${library}
      OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${NM} cannot read ${library}: ${err}")
    endif()
    string(REPLACE ";" "," listing "${listing}")
    string(REPLACE "\n" ";" listing "${listing}")
    set(symbols_${form} "")
    foreach(entry IN LISTS listing)
      if(entry MATCHES "^[0-9a-fA-F]+ [TDRB] (.+)$")
        list(APPEND symbols_${form} "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
  set(${out_mangled} "${symbols_mangled}" PARENT_SCOPE)
  set(${out_demangled} "${symbols_demangled}" PARENT_SCOPE)
endfunction()

# Which layer defines each symbol (by its mangled name, which is a plain word),
# and its demangled name for the messages.
set(breaches "")
foreach(name ${layers})
  strong_symbols(${library_${name}} mangled demangled)
  set(demangled_${name} "${demangled}")
  foreach(symbol demangled_name IN ZIP_LISTS mangled demangled)
    if(DEFINED owner_${symbol} AND NOT owner_${symbol} STREQUAL name)
      list(APPEND breaches "${demangled_name} is defined in two layers, ${owner_${symbol}} and ${name}")
    endif()
    set(owner_${symbol} ${name})
    set(shown_${symbol} "${demangled_name}")
  endforeach()
endforeach()

# Rule 1: what each layer leaves to the linker.
foreach(name ${layers})
  execute_process(COMMAND ${NM} -g --undefined-only ${library_${name}}
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  string(REPLACE "\n" ";" listing "${listing}")
  set(reported "")
  foreach(entry IN LISTS listing)
    if(NOT entry MATCHES "^ *U ([A-Za-z0-9_.$]+)$")
      continue()
    endif()
    set(symbol ${CMAKE_MATCH_1})
    if(NOT DEFINED owner_${symbol})
      continue()  # from the system's libraries
    endif()
    set(owner ${owner_${symbol}})
    if(owner IN_LIST visible_${name} OR symbol IN_LIST reported)
      continue()
    endif()
    list(APPEND reported ${symbol})
    list(APPEND breaches "layer ${name} uses ${shown_${symbol}}, which layer ${owner} defines, and ${name} does not link ${owner}")
  endforeach()
endforeach()

# Rule 2: the names a layer defines, against the words of its own headers.
foreach(name ${layers})
  set(words "")
  foreach(header ${headers_${name}})
    file(READ ${header} text)
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" header_words "${text}")
    list(APPEND words ${header_words})
  endforeach()
  list(REMOVE_DUPLICATES words)
  foreach(word ${words})
    set(word_${name}_${word} TRUE)
  endforeach()

  foreach(symbol IN LISTS demangled_${name})
    set(qualified "${symbol}")
    foreach(prefix "vtable for " "typeinfo for " "typeinfo name for " "VTT for " "construction vtable for "
                   "non-virtual thunk to " "virtual thunk to " "covariant return thunk to ")
      string(LENGTH "${prefix}" length)
      string(SUBSTRING "${qualified}" 0 ${length} start)
      if(start STREQUAL prefix)
        string(SUBSTRING "${qualified}" ${length} -1 qualified)
      endif()
    endforeach()
    if(NOT qualified MATCHES "^zr::" OR qualified MATCHES "anonymous namespace")
      continue()
    endif()
    # The qualified name without its parameters, template arguments and ABI tags:
    # zr::configfile::write(...) gives zr, configfile, write.
    if(qualified MATCHES "^((zr::)([A-Za-z0-9_]+::)*)operator")
      set(path "${CMAKE_MATCH_1}operator")
    else()
      string(REGEX REPLACE "\\[abi:[^]]*\\]" "" path "${qualified}")
      set(previous "")
      while(NOT path STREQUAL previous)
        set(previous "${path}")
        string(REGEX REPLACE "<[^<>]*>" "" path "${path}")
      endwhile()
      string(REGEX REPLACE "\\(.*$" "" path "${path}")
      string(REGEX REPLACE " .*$" "" path "${path}")
    endif()
    string(REPLACE "::" ";" parts "${path}")
    list(REMOVE_AT parts 0)  # zr
    # The name in zr, and the member or name after it: the ones a header of the
    # layer declares (a class declared there declares its members there too).
    list(LENGTH parts count)
    if(count GREATER 2)
      list(SUBLIST parts 0 2 parts)
    endif()
    foreach(part ${parts})
      string(REGEX REPLACE "^~" "" part "${part}")
      if(NOT DEFINED word_${name}_${part})
        list(APPEND breaches "layer ${name} defines ${symbol}, but no header of ${name} declares ${part}")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(breaches)
  list(REMOVE_DUPLICATES breaches)
  string(REPLACE ";" "\n" report "${breaches}")
  message(FATAL_ERROR "${report}")
endif()
file(TOUCH ${STAMP})
