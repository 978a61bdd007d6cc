# krapik_mingw_runtime(<out>): the full paths of the MinGW runtime DLLs that
# the programs and Qt load, where this compiler keeps them (Debian keeps
# libwinpthread apart, under /usr/x86_64-w64-mingw32/lib). The installer
# ships them; under Wine the tests load them from their folders.
include_guard(GLOBAL)

function(krapik_mingw_runtime out)
  set(paths)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
      find_file(KRAPIK_MINGW_${dll} ${dll} PATHS /usr/${CMAKE_LIBRARY_ARCHITECTURE}/lib
        /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH)
      set(path ${KRAPIK_MINGW_${dll}})
    endif()
    # The compiler names libwinpthread through "..": the folder as it is.
    get_filename_component(path "${path}" ABSOLUTE)
    list(APPEND paths ${path})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()
