# Wayland client support: libwayland-client and wayland-scanner, both found
# through pkg-config. Without them the programs build without the Wayland
# screen capture, and the wayland test tier is left out.
#
# krapik_wayland_protocol(<target> <xml>) generates the client header and glue
# code of one protocol description into <target>.
find_package(PkgConfig QUIET)
set(KRAPIK_WAYLAND OFF)
if(PkgConfig_FOUND AND NOT WIN32)
  pkg_check_modules(KRAPIK_WAYLAND_CLIENT QUIET IMPORTED_TARGET GLOBAL wayland-client)
  pkg_check_modules(KRAPIK_WAYLAND_SCANNER_PC QUIET wayland-scanner)
  if(KRAPIK_WAYLAND_SCANNER_PC_FOUND)
    pkg_get_variable(KRAPIK_WAYLAND_SCANNER wayland-scanner wayland_scanner)
  endif()
  if(KRAPIK_WAYLAND_CLIENT_FOUND AND KRAPIK_WAYLAND_SCANNER)
    set(KRAPIK_WAYLAND ON)
  endif()
endif()
if(NOT KRAPIK_WAYLAND)
  message(STATUS "libwayland-client or wayland-scanner not found: no screen capture on Wayland")
endif()

function(krapik_wayland_protocol target xml)
  get_filename_component(base ${xml} NAME_WE)
  set(header ${CMAKE_CURRENT_BINARY_DIR}/${base}-client-protocol.h)
  set(code ${CMAKE_CURRENT_BINARY_DIR}/${base}-protocol.c)
  add_custom_command(OUTPUT ${header}
    COMMAND ${KRAPIK_WAYLAND_SCANNER} client-header ${xml} ${header}
    DEPENDS ${xml} VERBATIM)
  add_custom_command(OUTPUT ${code}
    COMMAND ${KRAPIK_WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml} VERBATIM)
  # C, which the shared precompiled header of Qt is not.
  set_source_files_properties(${code} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_sources(${target} PRIVATE ${header} ${code})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
