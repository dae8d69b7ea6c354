# cmake -D EXE=<Qt Test program> -D OUT=<file> [-D SPLIT=fn,fn...] -P SkeListTestFunctions.cmake
# Writes `set(ske_functions "a;b;...")` with the program's test functions, as its own
# `-functions` lists them ("name()" a line). A function named in SPLIT is listed once per
# data row instead, as "name:tag" (its `-datatags`), which is how the program runs one row;
# and `set(ske_entries ...)`, the names of their CTest entries.
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} -functions
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} -functions failed (${status})")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" calls "${listing}")
set(split "")
if(SPLIT)
  string(REPLACE "," ";" split "${SPLIT}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} -datatags
                  OUTPUT_VARIABLE tags RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${EXE} -datatags failed (${status})")
  endif()
  # "Class function tag" a line; the tag may hold spaces.
  string(REPLACE ";" "," tags "${tags}")
  string(REPLACE "\n" ";" tag_lines "${tags}")
endif()
set(names "")
foreach(call IN LISTS calls)
  string(REPLACE "()" "" fn "${call}")
  if(fn IN_LIST split)
    set(rows "")
    foreach(line IN LISTS tag_lines)
      if(line MATCHES "^[^ ]+ ${fn} (.+)$")
        list(APPEND rows "${fn}:${CMAKE_MATCH_1}")
      endif()
    endforeach()
    if(NOT rows)
      message(FATAL_ERROR "${EXE}: ${fn} is to be split by its rows but has none")
    endif()
    list(APPEND names ${rows})
  else()
    list(APPEND names ${fn})
  endif()
endforeach()
if(NOT names)
  message(FATAL_ERROR "${EXE} -functions listed no test function")
endif()
# The CTest entries' names: the same, with "_" for what CTest's record of past times cannot
# hold in a name (a space) and for other signs.
set(entries "")
foreach(fn IN LISTS names)
  string(REGEX REPLACE "[^A-Za-z0-9_:.-]" "_" entry "${fn}")
  list(APPEND entries "${entry}")
endforeach()
file(WRITE ${OUT} "set(ske_functions \"${names}\")\nset(ske_entries \"${entries}\")\n")
