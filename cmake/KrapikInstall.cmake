# Desktop integration and packaging: install rules for both programs, their
# desktop entries, AppStream metadata and icons, and a .deb through CPack.
include(GNUInstallDirs)

set(KRAPIK_APP_ID_krapik org.example.krapik)
set(KRAPIK_APP_ID_krapik-pro org.example.krapik_pro)
set(KRAPIK_ICON_SVG_krapik ${PROJECT_SOURCE_DIR}/resources/compact/krapik.svg)
set(KRAPIK_ICON_SVG_krapik-pro ${PROJECT_SOURCE_DIR}/resources/full/krapik-pro.svg)
set(KRAPIK_ICON_SIZES 16 32 48 128 256)

install(TARGETS krapik krapik-pro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(_krapik_generated)
foreach(program krapik krapik-pro)
  set(id ${KRAPIK_APP_ID_${program}})
  set(svg ${KRAPIK_ICON_SVG_${program}})

  install(FILES ${PROJECT_SOURCE_DIR}/resources/${id}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  configure_file(${PROJECT_SOURCE_DIR}/resources/${id}.metainfo.xml
    ${CMAKE_BINARY_DIR}/metainfo/${id}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/metainfo/${id}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${program}.svg)
  foreach(size ${KRAPIK_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${program}.png)
    # A sanitized tool must not fail the build over leaks inside the libraries.
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:krapik_render_icon> ${svg} ${png} ${size}
      DEPENDS ${KRAPIK_RENDERER_DEPENDS} ${svg}
      COMMENT "Rendering ${program} icon at ${size}x${size}"
      VERBATIM)
    list(APPEND _krapik_generated ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endforeach()
add_custom_target(krapik_icons ALL DEPENDS ${_krapik_generated})

# The Debian copyright file, machine-readable, with the license text of LICENSE
# (MIT, which Debian calls Expat): continuation lines indented, blank ones a dot.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _krapik_license)
# The body only: the title and the copyright line have fields of their own.
string(REGEX REPLACE "^MIT License\n\nCopyright [^\n]*\n\n" "" _krapik_license "${_krapik_license}")
string(REGEX REPLACE "\n+$" "" _krapik_license "${_krapik_license}")
string(REPLACE "\n\n" "\n.\n" _krapik_license "${_krapik_license}")
string(REPLACE "\n" "\n " _krapik_license "${_krapik_license}")
file(WRITE ${CMAKE_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: krapik
Upstream-Contact: Команда Крапика <krapik@example.org>
Source: https://krapik.example.org

Files: *
Copyright: 2026 Команда Крапика
License: Expat
 ${_krapik_license}
")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/krapik)

# The manual pages and the changelogs, compressed as Debian keeps them: gzip
# -9, and -n for no name or time in the header, so that the package builds
# the same twice. The package's version is native (no Debian revision), so
# Debian looks for the program's own changelog as changelog.gz; it reads
# changelog.Debian.gz, where present, as the packaging's own log.
find_program(KRAPIK_GZIP gzip)
if(KRAPIK_GZIP)
  set(_krapik_docs)
  foreach(program krapik krapik-pro)
    configure_file(${PROJECT_SOURCE_DIR}/resources/man/${program}.1 ${CMAKE_BINARY_DIR}/man/${program}.1 @ONLY)
    list(APPEND _krapik_docs ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/man/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  foreach(log changelog changelog.Debian)
    configure_file(${PROJECT_SOURCE_DIR}/resources/${log} ${CMAKE_BINARY_DIR}/doc/${log} COPYONLY)
    list(APPEND _krapik_docs ${CMAKE_BINARY_DIR}/doc/${log}.gz)
    install(FILES ${CMAKE_BINARY_DIR}/doc/${log}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/krapik)
  endforeach()
  foreach(compressed ${_krapik_docs})
    string(REGEX REPLACE "\\.gz$" "" plain ${compressed})
    add_custom_command(OUTPUT ${compressed}
      COMMAND ${KRAPIK_GZIP} -9nkf ${plain}
      DEPENDS ${plain}
      VERBATIM)
  endforeach()
  add_custom_target(krapik_docs ALL DEPENDS ${_krapik_docs})
else()
  message(WARNING "gzip not found: the manual pages and the changelogs are not installed")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME krapik)
set(CPACK_PACKAGE_VENDOR "Команда Крапика")
set(CPACK_PACKAGE_CONTACT "Команда Крапика <krapik@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://krapik.example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour pickers: krapik (compact) and krapik-pro (full)")
set(CPACK_PACKAGE_DESCRIPTION
  "Two small colour pickers with a Russian interface. krapik-pro takes a\n\
colour by its red, green and blue components, from a spectrum palette or\n\
from anywhere on the screen through a loupe; krapik is the compact one.\n\
Both give the colour code in HEX and DEC and copy it to the clipboard.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Libraries come from the binaries. What no binary links is listed here: Qt's
# SVG plugins (libqt6svg6), which draw krapik's icon and krapik-pro's pictures
# at sizes the build did not draw, Qt's Russian texts, and the fonts the
# layouts are measured in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n, fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
