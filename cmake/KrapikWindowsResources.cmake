# krapik_windows_resources(<target> <resource template> <icon svg> <version a.b.c.d>)
#
# A Windows program file's resources: its icon drawn from the SVG, the
# manifest (per-monitor DPI awareness, UTF-8 code page) and the version
# information, from the program's own resource template (<name>.rc.in, which
# may name KRAPIK_RC_ICON, KRAPIK_RC_MANIFEST, KRAPIK_RC_VERSION and
# KRAPIK_RC_FILEVERSION); the program is a GUI program.
function(krapik_windows_resources target template svg version)
  get_filename_component(name ${template} NAME_WE)
  set(KRAPIK_RC_NAME ${name})
  string(REPLACE "-" "_" KRAPIK_RC_NAME "${KRAPIK_RC_NAME}")
  set(KRAPIK_RC_VERSION ${version})
  string(REPLACE "." "," KRAPIK_RC_FILEVERSION "${version}")
  set(KRAPIK_RC_ICON ${CMAKE_CURRENT_BINARY_DIR}/${name}.ico)
  set(KRAPIK_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe.manifest)
  krapik_render_windows_icon(${svg} ${KRAPIK_RC_ICON})
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.manifest.in ${KRAPIK_RC_MANIFEST} @ONLY)
  configure_file(${template} ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc @ONLY)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}.rc PROPERTIES
    OBJECT_DEPENDS "${KRAPIK_RC_ICON};${KRAPIK_RC_MANIFEST}")
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc ${KRAPIK_RC_ICON})
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
endfunction()
