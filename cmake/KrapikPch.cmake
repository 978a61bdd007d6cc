# One precompiled header of the Qt headers most files include (krapik_qt_pch.h),
# compiled once per build tree and shared. The tests always use it. With
# KRAPIK_SHARED_PCH the programs' Qt Widgets code uses it too: the sanitizer and
# fuzz builds turn it on, since most of each of their compilations is Qt's
# headers. The Release and portable builds keep it off, so that they still
# compile every source file on its own includes.
option(KRAPIK_SHARED_PCH "Compile the programs' Qt Widgets code with the tests' precompiled header" OFF)

if(KRAPIK_BUILD_TESTS OR KRAPIK_SHARED_PCH)
  add_library(krapik_qt_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/krapik_qt_pch.cpp)
  target_link_libraries(krapik_qt_pch PRIVATE Qt6::Widgets)
  target_precompile_headers(krapik_qt_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/krapik_qt_pch.h)
endif()

# krapik_share_pch(<target>...): the programs' targets that link Qt Widgets.
# Only those: clang refuses a header compiled with Qt's Widgets macros in a
# file compiled without them.
function(krapik_share_pch)
  if(NOT KRAPIK_SHARED_PCH)
    return()
  endif()
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM krapik_qt_pch)
  endforeach()
endfunction()
