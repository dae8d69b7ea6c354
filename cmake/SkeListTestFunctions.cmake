# cmake -D EXE=<Qt Test program> -D OUT=<file> -P SkeListTestFunctions.cmake
# Writes `set(ske_functions "a;b;...")` with the program's test functions, as its own
# `-functions` lists them ("name()" a line).
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} -functions
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} -functions failed (${status})")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" calls "${listing}")
set(names "")
foreach(call IN LISTS calls)
  string(REPLACE "()" "" fn "${call}")
  list(APPEND names ${fn})
endforeach()
if(NOT names)
  message(FATAL_ERROR "${EXE} -functions listed no test function")
endif()
file(WRITE ${OUT} "set(ske_functions \"${names}\")\n")
