# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread
# model: std::thread needs it with GCC 12). Used by the Windows Qt build
# (scripts/qt-windows.sh) and by the `windows` preset. On a Windows host this
# file sets nothing, so the same preset builds natively with the compiler and
# Qt found there (CMAKE_PREFIX_PATH naming the Qt installer's kit).
if(CMAKE_HOST_WIN32)
  return()
endif()

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KRAPIK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KRAPIK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KRAPIK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KRAPIK_MINGW_TRIPLE}-windres)

# The cross Qt lives outside the MinGW root; the caller names it in
# KRAPIK_QT_WINDOWS (environment), which must be searched too.
set(CMAKE_FIND_ROOT_PATH /usr/${KRAPIK_MINGW_TRIPLE})
if(DEFINED ENV{KRAPIK_QT_WINDOWS})
  list(APPEND CMAKE_FIND_ROOT_PATH "$ENV{KRAPIK_QT_WINDOWS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's own Qt 6 supplies the host tools (moc, rcc, uic) of the cross build.
if(NOT DEFINED QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Host Qt for the tools of the cross build")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake packages")
endif()
