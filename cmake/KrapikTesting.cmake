# krapik_add_test(<name> TIER offscreen|xvfb|wayland|windows [XINERAMA] [WINE_OFFSCREEN_ONLY]
#                 SOURCES <files...> [LIBS <targets...>]
#                 [COMPOSITORS <sway|sway-scaled|weston|kwin|gnome...>] [ENVIRONMENT <VAR=value...>]
#                 [SCALE <factor...>] [WINE_SCALES <percent...>]
#                 [SCALED_FUNCTIONS <test functions...>] [WINE_COST <seconds>])
#
# Builds one QtTest executable and registers it with CTest in its tier:
#   offscreen - widget and logic tests on Qt's offscreen platform;
#   xvfb      - real-screen tests on the X platform, each on its own Xvfb server
#               of one 1280x1024 monitor, or with XINERAMA on two such heads
#               side by side joined by Xinerama (a nested Xephyr server);
#   wayland   - tests on Qt's Wayland platform, in a headless session of each
#               compositor given (tests/sessions/wayland-session.sh), registered
#               as <name>_<compositor>; ENVIRONMENT is given to the session
#               script (its KRAPIK_* settings) and through it to the test;
#   windows   - a Windows build's tests (cross-built, run under Wine on the
#               tier's own Xvfb: tests/sessions/wine-run.sh). There every offscreen test
#               is in this tier, run on the offscreen platform as <name> and on
#               the windows platform as <name>_windows; WINE_OFFSCREEN_ONLY
#               leaves out the second under Wine, for a test that opens a
#               window for each of its many cases: under Wine a window takes
#               about two seconds to map, which would take minutes, and the
#               windows platform is met by the programs themselves
#               (tests/windows/). On Windows itself it runs on both.
# SCALE runs an offscreen or xvfb test once at each Qt scale factor given
# (QT_SCALE_FACTOR, which the test reads to know what to expect), registered
# as <name> at 1 and as <name>_scale<factor> at the others; SCALED_FUNCTIONS
# limits the runs at the other factors to those test functions.
# WINE_SCALES runs a windows test again under Wine at each Windows scale given,
# in per cent (LogPixels 120 is 125), on the windows platform, registered as
# <name>_scale<percent>; SCALED_FUNCTIONS limits these runs too.
# WINE_COST, for a test whose run on the windows platform under Wine takes
# more than a few seconds: those seconds, on a loaded machine, which place it
# among the tier's prefixes (krapik_wine_slot).
#
# krapik_add_session_test(<name> <variant> SESSION <session> [ENVIRONMENT <VAR=value...>])
#
# Registers the wayland test <name> (made by krapik_add_test) once more, as
# <name>_<variant>, in the wayland-session.sh session given and with a session
# environment of its own: the same test binary on, say, a KWin without krapik's
# desktop entry (kwin-noentry) or a GNOME that refuses the screenshot
# (gnome-refused). The test reads the variant's name from
# KRAPIK_SESSION_VARIANT; krapik_add_test's compositors are variants named
# after their session.
find_program(XVFB_RUN xvfb-run)
find_program(XEPHYR Xephyr)
find_program(KRAPIK_SWAY sway)
find_program(KRAPIK_WESTON weston)
find_program(KRAPIK_KWIN kwin_wayland)
find_program(KRAPIK_GNOME gnome-shell)
set(KRAPIK_SESSION ${PROJECT_SOURCE_DIR}/tests/sessions/wayland-session.sh)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/KrapikWine.cmake)
endif()

set(KRAPIK_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_init_order=1"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# The Qt headers the tests include, QtTest's whole module header among them,
# are compiled once into one precompiled header all tests share: parsing QtTest
# was most of each test's compile. Qt's test library defines the test's folders
# (QT_TESTCASE_SOURCEDIR, QT_TESTCASE_BUILDDIR) per target, and its headers
# test them, so a header compiled with one folder's would not be used for
# another's. The tests find no data by those folders (no QFINDTESTDATA), so
# they go undefined in every test and in the header alike.
function(krapik_test_pch_options target)
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_SOURCEDIR -UQT_TESTCASE_BUILDDIR)
endfunction()
add_library(krapik_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tools/pch/krapik_test_pch.cpp)
target_link_libraries(krapik_test_pch PRIVATE Qt6::Test Qt6::Widgets)
target_precompile_headers(krapik_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/tools/pch/krapik_test_pch.h)
krapik_test_pch_options(krapik_test_pch)

function(krapik_add_test name)
  cmake_parse_arguments(T "XINERAMA;WINE_OFFSCREEN_ONLY" "TIER;WINE_COST" "SOURCES;LIBS;COMPOSITORS;ENVIRONMENT;SCALE;WINE_SCALES;SCALED_FUNCTIONS" ${ARGN})
  if(NOT T_TIER)
    set(T_TIER offscreen)
  endif()
  if(WIN32 AND T_TIER STREQUAL "offscreen")
    set(T_TIER windows)
    set(T_BOTH_PLATFORMS TRUE)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets ${T_LIBS})
  target_precompile_headers(${name} REUSE_FROM krapik_test_pch)
  krapik_test_pch_options(${name})
  # A test's own classes are moc'ed into the .moc file its source includes, so
  # the file AUTOMOC compiles beside it is empty unless a header with a class
  # of its own is among the sources: it need not load the header, which GCC
  # reads whole (some 1.5 s a file in the Windows build).
  set(headers ${T_SOURCES})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  if(NOT headers)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  # A configuration that runs only some tiers builds only those (the others
  # still build when named).
  if(NOT T_TIER IN_LIST KRAPIK_TEST_TIERS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  # The tests' own helpers are named from tests/ down ("support/Monkey.h").
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(T_TIER STREQUAL "xvfb")
    if(NOT XVFB_RUN)
      message(WARNING "xvfb-run not found: ${name} is built but not registered")
      return()
    endif()
    if(T_XINERAMA)
      if(NOT XEPHYR)
        message(WARNING "Xephyr not found: ${name} is built but not registered")
        return()
      endif()
      set(command ${XVFB_RUN} --auto-servernum --server-args=-screen\ 0\ 2600x1100x24
                  bash ${PROJECT_SOURCE_DIR}/tests/sessions/xinerama-run.sh $<TARGET_FILE:${name}>)
    else()
      set(command ${XVFB_RUN} --auto-servernum --server-args=-screen\ 0\ 1280x1024x24
                  $<TARGET_FILE:${name}>)
    endif()
    set(platform "QT_QPA_PLATFORM=xcb")
  elseif(T_TIER STREQUAL "wayland")
    if(T_SCALE)
      message(FATAL_ERROR "krapik_add_test: ${name}: a wayland session has its own scale (sway-scaled)")
    endif()
    foreach(compositor ${T_COMPOSITORS})
      krapik_add_session_test(${name} ${compositor} SESSION ${compositor} ENVIRONMENT ${T_ENVIRONMENT})
    endforeach()
    return()
  elseif(T_TIER STREQUAL "offscreen")
    set(command ${name})
    set(platform "QT_QPA_PLATFORM=offscreen")
  elseif(T_TIER STREQUAL "windows")
    set(cost)
    if(T_WINE_COST)
      set(cost COST ${T_WINE_COST})
    endif()
    if(T_BOTH_PLATFORMS)
      krapik_add_windows_test(${name} ${name} offscreen)
      if(NOT (CMAKE_CROSSCOMPILING AND T_WINE_OFFSCREEN_ONLY))
        krapik_add_windows_test(${name}_windows ${name} windows ${cost})
      endif()
    else()
      krapik_add_windows_test(${name} ${name} windows ${cost})
    endif()
    if(CMAKE_CROSSCOMPILING)
      foreach(percent ${T_WINE_SCALES})
        krapik_add_windows_test(${name}_scale${percent} ${name} windows
          SCALE ${percent} ARGUMENTS ${T_SCALED_FUNCTIONS})
      endforeach()
    endif()
    return()
  else()
    message(FATAL_ERROR "krapik_add_test: unknown tier '${T_TIER}'")
  endif()
  # Without SCALE one run, at the scale Qt finds.
  set(factors ${T_SCALE})
  if(NOT factors)
    set(factors 1)
  endif()
  foreach(factor ${factors})
    set(test ${name})
    set(functions)
    set(environment "${platform}")
    if(T_SCALE)
      set(environment "${platform};QT_SCALE_FACTOR=${factor}")
    endif()
    if(NOT factor STREQUAL "1")
      set(test ${name}_scale${factor})
      set(functions ${T_SCALED_FUNCTIONS})
    endif()
    add_test(NAME ${test} COMMAND ${command} ${functions})
    set_tests_properties(${test} PROPERTIES
      LABELS ${T_TIER}
      TIMEOUT 300
      ENVIRONMENT "${environment};${KRAPIK_SANITIZER_ENV}")
  endforeach()
endfunction()

function(krapik_add_session_test name variant)
  cmake_parse_arguments(T "" "SESSION" "ENVIRONMENT" ${ARGN})
  if(NOT "wayland" IN_LIST KRAPIK_TEST_TIERS)
    return()
  endif()
  # sway-scaled is sway with a second monitor at scale 2; kwin is found as
  # KRAPIK_KWIN (kwin_wayland), gnome as KRAPIK_GNOME (gnome-shell).
  string(REGEX REPLACE "-.*" "" program ${T_SESSION})
  string(TOUPPER ${program} upper)
  if(NOT KRAPIK_${upper})
    message(WARNING "${T_SESSION} not found: ${name}_${variant} is not registered")
    return()
  endif()
  # Full stacks through libwayland-client (built without frame pointers),
  # so that the suppressions can tell Qt's leaks from ours.
  string(REPLACE "ASAN_OPTIONS=" "ASAN_OPTIONS=fast_unwind_on_malloc=0:" wayland_env
         "${KRAPIK_SANITIZER_ENV}")
  add_test(NAME ${name}_${variant}
    COMMAND ${KRAPIK_SESSION} ${T_SESSION} $<TARGET_FILE:${name}>)
  set_tests_properties(${name}_${variant} PROPERTIES
    LABELS wayland
    TIMEOUT 300
    # Sessions share the test user's name: one at a time.
    RESOURCE_LOCK krapik_wayland_session
    ENVIRONMENT "${wayland_env};KRAPIK_SESSION_VARIANT=${variant};${T_ENVIRONMENT}")
endfunction()
