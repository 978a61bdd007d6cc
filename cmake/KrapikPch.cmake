# One precompiled header of the Qt headers most files include (krapik_qt_pch.h),
# compiled once per build tree and shared. With KRAPIK_SHARED_PCH the programs'
# Qt Widgets code uses it: the sanitizer and fuzz builds turn it on, since most
# of each of their compilations is Qt's headers. The Release build keeps it
# off, so that it still compiles every source file on its own includes. The
# tests have one of their own, with QtTest in it (cmake/KrapikTesting.cmake).
option(KRAPIK_SHARED_PCH "Compile the programs' Qt Widgets code with a precompiled header of Qt's" OFF)

if(KRAPIK_SHARED_PCH)
  add_library(krapik_qt_pch OBJECT ${PROJECT_SOURCE_DIR}/tools/pch/krapik_qt_pch.cpp)
  target_link_libraries(krapik_qt_pch PRIVATE Qt6::Widgets)
  target_precompile_headers(krapik_qt_pch PRIVATE ${PROJECT_SOURCE_DIR}/tools/pch/krapik_qt_pch.h)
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
