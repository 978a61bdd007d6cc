# The `windows` test tier: a Windows build's tests. Cross-built on Linux, each
# runs under Wine (tests/sessions/wine-run.sh, the build's emulator for its programs) in
# a prefix of the tier's own (made once, tests/sessions/wine-session.sh), in a Wine
# session on an Xvfb that the prefix keeps up between its tests.
# Built on Windows itself, they run as they are.
set(KRAPIK_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
if(CMAKE_CROSSCOMPILING)
  # The folders of the MinGW runtime DLLs the programs and Qt load.
  include(${CMAKE_CURRENT_LIST_DIR}/KrapikMingwRuntime.cmake)
  krapik_mingw_runtime(runtime)
  set(KRAPIK_WINE_DLL_DIRS)
  foreach(path ${runtime})
    get_filename_component(dir ${path} DIRECTORY)
    list(APPEND KRAPIK_WINE_DLL_DIRS ${dir})
  endforeach()
  list(REMOVE_DUPLICATES KRAPIK_WINE_DLL_DIRS)
  string(REPLACE ";" ":" dll_dirs "${KRAPIK_WINE_DLL_DIRS}")
  set(KRAPIK_WINE_ENV "KRAPIK_WINE_DLLS=$<TARGET_FILE_DIR:Qt6::Core>:${dll_dirs}")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/sessions/wine-run.sh)

  # The tests find Qt's plugins in the Windows Qt, and Qt's Russian texts, as
  # the installed programs do, beside them.
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(qt_prefix ${qt_core_dll} DIRECTORY)
  get_filename_component(qt_prefix ${qt_prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin/translations)
  if(KRAPIK_QTBASE_RU)
    file(COPY ${KRAPIK_QTBASE_RU} DESTINATION ${CMAKE_BINARY_DIR}/bin/translations)
  endif()
  # What Wine cannot show as Windows does, by test function (QtTest's own
  # list, read from beside the test programs): still run, never a failure.
  configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine.BLACKLIST ${CMAKE_BINARY_DIR}/bin/BLACKLIST COPYONLY)
  file(WRITE ${CMAKE_BINARY_DIR}/bin/qt.conf
    "[Paths]\nPrefix = Z:${qt_prefix}\nTranslations = Z:${CMAKE_BINARY_DIR}/bin/translations\n")

  # Four prefixes, so that four tests run at once on two cores (they mostly
  # wait on Wine mapping windows): the programs of one prefix share Wine's
  # desktop, so each prefix takes one test at a time.
  set(KRAPIK_WINE_SLOTS 0 1 2 3)
  # The tier lasts as long as its busiest prefix: each test goes to the one
  # with the fewest seconds of tests so far, by the seconds each is expected
  # to take on a loaded machine (COST; most take a few).
  set(KRAPIK_WINE_USUAL_COST 5)
  foreach(slot ${KRAPIK_WINE_SLOTS})
    set_property(GLOBAL PROPERTY KRAPIK_WINE_SLOT_SECONDS${slot} 0)
  endforeach()
  # Each prefix keeps one Wine session up between its tests
  # (tests/sessions/wine-session.sh), ended after the last.
  foreach(slot ${KRAPIK_WINE_SLOTS})
    add_test(NAME windows_prefix${slot} COMMAND ${PROJECT_SOURCE_DIR}/tests/sessions/wine-session.sh prefix)
    add_test(NAME windows_session_end${slot} COMMAND ${PROJECT_SOURCE_DIR}/tests/sessions/wine-session.sh stop)
    set_tests_properties(windows_prefix${slot} PROPERTIES
      LABELS windows FIXTURES_SETUP krapik_wine${slot} TIMEOUT 180
      ENVIRONMENT "KRAPIK_WINE_PREFIX=${KRAPIK_WINE_DIR}/prefix${slot}")
    set_tests_properties(windows_session_end${slot} PROPERTIES
      LABELS windows FIXTURES_CLEANUP krapik_wine${slot} TIMEOUT 60
      ENVIRONMENT "KRAPIK_WINE_PREFIX=${KRAPIK_WINE_DIR}/prefix${slot}")
  endforeach()
endif()

# krapik_add_windows_test(<test name> <target> <platform> [SCALE <percent>]
#                         [COST <seconds>] [ARGUMENTS <arguments...>]):
# registers <target> in the windows tier on the Qt platform given, under Wine
# at the Windows scale given (100 without it), with the arguments given (test
# functions); COST as for krapik_wine_slot.
function(krapik_add_windows_test test target platform)
  cmake_parse_arguments(W "" "SCALE;COST" "ARGUMENTS" ${ARGN})
  add_test(NAME ${test} COMMAND ${target} ${W_ARGUMENTS})
  set_tests_properties(${test} PROPERTIES
    LABELS windows
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};KRAPIK_WINE_QTEST=1")
  if(CMAKE_CROSSCOMPILING)
    set(options)
    if(W_SCALE)
      list(APPEND options SCALE ${W_SCALE})
    endif()
    if(W_COST)
      list(APPEND options COST ${W_COST})
    endif()
    krapik_wine_slot(${test} ${options})
  endif()
endfunction()

# krapik_wine_slot(<test> [SCALE <percent>] [COST <seconds>]): gives the test
# the least busy of the tier's prefixes, with its lock and its setup, and the
# Windows scale its programs run at: KRAPIK_WINE_SCALE, which the runner turns
# into the prefix's LogPixels (tests/sessions/wine-session.sh) and the test
# reads to know what to expect (tests/support/ScaleFactor.h). COST, the
# seconds the test takes in the loaded tier, where it is more than a few,
# balances the prefixes and lets CTest start the longest first.
function(krapik_wine_slot test)
  cmake_parse_arguments(W "" "SCALE;COST" "" ${ARGN})
  if(NOT W_SCALE)
    set(W_SCALE 100)
  endif()
  set(cost ${KRAPIK_WINE_USUAL_COST})
  if(W_COST)
    set(cost ${W_COST})
    set_tests_properties(${test} PROPERTIES COST ${W_COST})
  endif()
  unset(least)
  foreach(candidate ${KRAPIK_WINE_SLOTS})
    get_property(seconds GLOBAL PROPERTY KRAPIK_WINE_SLOT_SECONDS${candidate})
    if(NOT DEFINED least OR seconds LESS least)
      set(slot ${candidate})
      set(least ${seconds})
    endif()
  endforeach()
  math(EXPR least "${least} + ${cost}")
  set_property(GLOBAL PROPERTY KRAPIK_WINE_SLOT_SECONDS${slot} ${least})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    "KRAPIK_WINE_PREFIX=${KRAPIK_WINE_DIR}/prefix${slot}" "KRAPIK_WINE_SCALE=${W_SCALE}"
    ${KRAPIK_WINE_ENV})
  set_tests_properties(${test} PROPERTIES
    FIXTURES_REQUIRED krapik_wine${slot} RESOURCE_LOCK krapik_wine${slot})
endfunction()
