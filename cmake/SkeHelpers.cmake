# ske_add_test(NAME SOURCES src... LIBS lib... [LABELS label...] [TIMEOUT seconds] [PER_FUNCTION]
#              [SERIAL_FUNCTIONS fn...] [PER_ROW_FUNCTIONS fn...])
# One Qt Test executable per call, registered with CTest. Labels: unit (the default),
# pty (uses pseudo-terminals), process (runs the program or kivtool as a process).
# Widget tests run on the offscreen platform so they need no display.
#
# Every test runs through tests/support/isolated-run.sh (where there is a POSIX shell), with a
# fresh HOME and XDG_CONFIG_HOME of its own, so that nothing a test writes reaches the user's
# files or another test's; and without the platform theme, style and desktop of the session
# it is started from, so that it runs alike on a bare machine and on any Qt desktop.
#
# PER_FUNCTION registers one CTest entry per test function ("NAME::function"), so that a slow
# program's functions run side by side under `ctest -j`; SERIAL_FUNCTIONS names those that
# measure wall-clock time against a band and so run alone, with nothing else loading the machine.
# They go first (the highest COST), while nothing else runs yet, so that `ctest -j` does not
# wait midway for every running entry to end before each of them. PER_ROW_FUNCTIONS names data-driven ones whose rows are slow each, registered one entry per
# row ("NAME::function:row"). The list comes from the program's own `-functions` (and
# `-datatags`) after each build (cmake/SkeListTestFunctions.cmake).
set(SKE_ISOLATED_RUN "")
if(UNIX)
  set(SKE_ISOLATED_RUN ${PROJECT_SOURCE_DIR}/tests/support/isolated-run.sh)
endif()

# ske_add_test_variant(NAME SUFFIX VAR=value...)
# One more CTest entry, "NAME_SUFFIX", for a program that ske_add_test registered (without
# PER_FUNCTION): the same run in the same isolation, with these variables set as well, or
# instead where ske_add_test sets the same one. For what a program reads only once at its
# start, QT_SCALE_FACTOR for one:
#   ske_add_test_variant(tst_layouts scale2 QT_SCALE_FACTOR=2)
function(ske_add_test_variant name suffix)
  get_test_property(${name} ENVIRONMENT base_env)
  get_test_property(${name} TIMEOUT timeout)
  get_test_property(${name} LABELS labels)
  set(env)
  foreach(entry IN LISTS base_env)
    string(REGEX REPLACE "=.*" "" var "${entry}")
    set(replaced FALSE)
    foreach(extra IN LISTS ARGN)
      string(REGEX REPLACE "=.*" "" extra_var "${extra}")
      if(extra_var STREQUAL var)
        set(replaced TRUE)
      endif()
    endforeach()
    if(NOT replaced)
      list(APPEND env "${entry}")
    endif()
  endforeach()
  list(APPEND env ${ARGN})
  add_test(NAME ${name}_${suffix} COMMAND ${SKE_ISOLATED_RUN} $<TARGET_FILE:${name}>)
  set_tests_properties(${name}_${suffix} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout} LABELS "${labels}")
endfunction()

function(ske_add_test name)
  cmake_parse_arguments(T "PER_FUNCTION" "TIMEOUT" "SOURCES;LIBS;LABELS;SERIAL_FUNCTIONS;PER_ROW_FUNCTIONS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  qt_add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ske_base Qt6::Test)
  # English whatever the user's language: the tests read the program's words. A test of
  # another language sets it itself.
  set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8" "LANGUAGE=")
  # Nothing of the desktop the tests are started from: no platform theme plugin (gtk3 ends
  # the program without a display, qt6ct brings its own style and dialogs), Qt's own style,
  # no desktop for Qt to recognise and take a theme from, no input method between the
  # keys and the widgets. An empty value counts as unset here.
  list(APPEND env "QT_QPA_PLATFORMTHEME=" "QT_STYLE_OVERRIDE=Fusion" "XDG_CURRENT_DESKTOP=" "XDG_SESSION_DESKTOP="
       "DESKTOP_SESSION=" "KDE_FULL_SESSION=" "GNOME_DESKTOP_SESSION_ID=" "QT_IM_MODULE=")
  if(SKE_SANITIZE)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1" "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()

  if(NOT T_PER_FUNCTION)
    add_test(NAME ${name} COMMAND ${SKE_ISOLATED_RUN} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
    return()
  endif()

  # The function list is written after each build; CTest reads it through an include file
  # that knows everything else at configure time.
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_functions.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
  string(REPLACE ";" "," split "${T_PER_ROW_FUNCTIONS}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${name}> -D OUT=${list_file} -D SPLIT=${split}
            -P ${PROJECT_SOURCE_DIR}/cmake/SkeListTestFunctions.cmake
    BYPRODUCTS ${list_file}
    VERBATIM)
  # Quoted in the generated file, so that each list keeps its elements there.
  set(env_text "${env}")
  set(labels_text "${T_LABELS}")
  file(GENERATE OUTPUT ${include_file} CONTENT "set(ske_functions \"\")
set(ske_entries \"\")
if(EXISTS \"${list_file}\")
  include(\"${list_file}\")
endif()
# A list written before the entries had names of their own: the functions' names.
if(NOT ske_entries)
  set(ske_entries \"\${ske_functions}\")
endif()
if(ske_functions)
  foreach(fn entry IN ZIP_LISTS ske_functions ske_entries)
    add_test(\"${name}::\${entry}\" ${SKE_ISOLATED_RUN} \"$<TARGET_FILE:${name}>\" \"\${fn}\")
    set_tests_properties(\"${name}::\${entry}\" PROPERTIES ENVIRONMENT \"${env_text}\" TIMEOUT ${T_TIMEOUT} LABELS \"${labels_text}\")
    foreach(serial ${T_SERIAL_FUNCTIONS})
      if(fn STREQUAL \"\${serial}\")
        set_tests_properties(\"${name}::\${entry}\" PROPERTIES RUN_SERIAL TRUE COST 1000000)
      endif()
    endforeach()
  endforeach()
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
