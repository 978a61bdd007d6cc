# Run by CPack after each package it makes (CPACK_POST_BUILD_SCRIPTS): the
# manifest of that package beside it (where CPack puts the packages,
# CPACK_PACKAGE_DIRECTORY), from its version and SHA-256.
#   the installer (NSIS): winget's three files, in winget/
#   the zip: Scoop's krapik.json
# They name the files where they are published (CPACK_KRAPIK_DOWNLOAD_URL).
set(templates ${CPACK_KRAPIK_MANIFEST_TEMPLATES})
# Read by the templates.
set(KRAPIK_PACKAGE_IDENTIFIER Krapik.Krapik)
set(KRAPIK_LOCALE ru-RU)
set(KRAPIK_VERSION ${CPACK_PACKAGE_VERSION})
set(KRAPIK_PUBLISHER ${CPACK_PACKAGE_VENDOR})
set(KRAPIK_NAME ${CPACK_NSIS_DISPLAY_NAME})
set(KRAPIK_SUMMARY ${CPACK_PACKAGE_DESCRIPTION_SUMMARY})
set(KRAPIK_HOMEPAGE ${CPACK_PACKAGE_HOMEPAGE_URL})
# The installer's uninstall entry, by which winget knows what is installed.
set(KRAPIK_PRODUCT_CODE ${CPACK_PACKAGE_INSTALL_REGISTRY_KEY})

foreach(package ${CPACK_PACKAGE_FILES})
  set(folder ${CPACK_PACKAGE_DIRECTORY})
  get_filename_component(name ${package} NAME)
  set(KRAPIK_URL ${CPACK_KRAPIK_DOWNLOAD_URL}/${name})
  file(SHA256 ${package} sha256)
  if(name MATCHES "-setup\\.exe$")
    string(TOUPPER ${sha256} KRAPIK_SHA256)
    set(winget ${folder}/winget/${KRAPIK_PACKAGE_IDENTIFIER})
    configure_file(${templates}/winget/version.yaml.in ${winget}.yaml @ONLY)
    configure_file(${templates}/winget/installer.yaml.in ${winget}.installer.yaml @ONLY)
    configure_file(${templates}/winget/locale.yaml.in ${winget}.locale.${KRAPIK_LOCALE}.yaml @ONLY)
  elseif(name MATCHES "\\.zip$")
    set(KRAPIK_SHA256 ${sha256})
    # The zip holds one folder, named as the zip.
    get_filename_component(KRAPIK_ZIP_FOLDER ${package} NAME_WLE)
    configure_file(${templates}/krapik.json.in ${folder}/krapik.json @ONLY)
  endif()
endforeach()
