# The program's texts in other languages. Each library keeps a catalogue of its own, one
# .ts file per language under translations/ (translations/<catalogue>_<language>.ts), so
# that the texts of one library are translated in files no other library touches.
# lrelease compiles them into the library's resources as ":/i18n/<catalogue>_<language>.qm";
# a program carries the catalogues of the libraries it links, and Translations::Install
# (src/i18n) loads every one of them for the user's language.
#
# The target update_translations (one <library>_lupdate each) brings the .ts files up to
# date with the sources; the test translations_complete fails while it would change them
# or while any entry has no finished translation.
set(SKE_LANGUAGES de fr)
# The help document in each of them, "Serial Kiv Editor.<language>.html" beside the English one
# in resources/ (HelpDocument::FileName).
set(SKE_HELP_TRANSLATIONS)
foreach(lang IN LISTS SKE_LANGUAGES)
  list(APPEND SKE_HELP_TRANSLATIONS "Serial Kiv Editor.${lang}.html")
endforeach()
set(SKE_TRANSLATIONS_DIR ${PROJECT_SOURCE_DIR}/translations)
# No line numbers in the .ts files, so that moving code changes none of them; texts that
# the sources no longer have are dropped.
set(SKE_LUPDATE_OPTIONS -locations none -no-obsolete)

# ske_add_translations(TARGET CATALOGUE [SOURCES extra...])
# The catalogue of a library: the texts of the library's own .cpp and .h files, and of the
# extra SOURCES (relative to the calling folder). CATALOGUE is a plain lower-case word
# (no "_"): "app", "linkui". The work is done at the end of the calling folder, so sources
# added to the target after the call count too.
function(ske_add_translations target catalogue)
  cmake_parse_arguments(T "" "" "SOURCES" ${ARGN})
  if(NOT catalogue MATCHES "^[a-z][a-z0-9]*$")
    message(FATAL_ERROR "ske_add_translations: catalogue '${catalogue}' must be one lower-case word")
  endif()
  set(extra)
  foreach(s IN LISTS T_SOURCES)
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE a)
    string(APPEND extra " [[${a}]]")
  endforeach()
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _ske_add_translations [[${target}]] [[${catalogue}]]${extra})")
endfunction()

function(_ske_add_translations target catalogue)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(own ${target} SOURCES)
  set(sources)
  foreach(s IN LISTS own)
    if(s MATCHES "\\.(cpp|h)$")
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} OUTPUT_VARIABLE a)
      list(APPEND sources ${a})
    endif()
  endforeach()
  list(APPEND sources ${ARGN})
  set(ts_files)
  foreach(lang IN LISTS SKE_LANGUAGES)
    list(APPEND ts_files ${SKE_TRANSLATIONS_DIR}/${catalogue}_${lang}.ts)
  endforeach()
  qt_add_translations(${target}
    TS_FILES ${ts_files}
    SOURCES ${sources}
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/src
    LUPDATE_OPTIONS ${SKE_LUPDATE_OPTIONS}
    LRELEASE_OPTIONS -silent)
  set_property(GLOBAL APPEND PROPERTY SKE_CATALOGUES ${catalogue})
  set_property(GLOBAL PROPERTY SKE_CATALOGUE_SOURCES_${catalogue} ${sources})
  set_property(GLOBAL PROPERTY SKE_CATALOGUE_TS_${catalogue} ${ts_files})
endfunction()

# Writes what the test translations_complete needs to know about every catalogue.
function(ske_write_catalogue_list file)
  get_property(catalogues GLOBAL PROPERTY SKE_CATALOGUES)
  set(text "set(ske_catalogues \"${catalogues}\")\n")
  foreach(c IN LISTS catalogues)
    get_property(sources GLOBAL PROPERTY SKE_CATALOGUE_SOURCES_${c})
    get_property(ts GLOBAL PROPERTY SKE_CATALOGUE_TS_${c})
    string(APPEND text "set(ske_sources_${c} \"${sources}\")\nset(ske_ts_${c} \"${ts}\")\n")
  endforeach()
  string(APPEND text "set(ske_lupdate_options \"${SKE_LUPDATE_OPTIONS}\")\n")
  string(APPEND text "set(ske_include_dir \"${PROJECT_SOURCE_DIR}/src\")\n")
  file(WRITE ${file} "${text}")
endfunction()
