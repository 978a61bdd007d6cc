# Windows: both programs in one folder with their console launchers
# (packaging/windows) and what they load (Qt's DLLs and the plugins they need,
# the MinGW runtime, Qt's Russian texts), and an installer (NSIS,
# krapik-<version>-win64-setup.exe, from packaging/windows/NSIS.template.in)
# and a zip through CPack, with the winget and Scoop manifests made from them.
set(KRAPIK_WINDOWS_DIR .)
install(TARGETS krapik krapik-pro krapik_console_launcher krapik_pro_console_launcher
  RUNTIME DESTINATION ${KRAPIK_WINDOWS_DIR})

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
  DESTINATION ${KRAPIK_WINDOWS_DIR})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>
  DESTINATION ${KRAPIK_WINDOWS_DIR}/platforms)
if(TARGET Qt6::QWindowsVistaStylePlugin)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${KRAPIK_WINDOWS_DIR}/styles)
endif()

# Qt finds its plugins and texts beside the programs, wherever they are installed.
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION ${KRAPIK_WINDOWS_DIR})

# Qt's texts are the same files on every system: the build machine's serve.
find_file(KRAPIK_QTBASE_RU qtbase_ru.qm
  PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS} /usr/share/qt6/translations
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(KRAPIK_QTBASE_RU)
  install(FILES ${KRAPIK_QTBASE_RU} DESTINATION ${KRAPIK_WINDOWS_DIR}/translations)
else()
  message(WARNING "qtbase_ru.qm not found: Qt's own texts stay English")
endif()

# The MinGW runtime the programs and Qt link.
if(MINGW)
  include(${CMAKE_CURRENT_LIST_DIR}/KrapikMingwRuntime.cmake)
  krapik_mingw_runtime(runtime)
  install(FILES ${runtime} DESTINATION ${KRAPIK_WINDOWS_DIR})
endif()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME krapik)
set(CPACK_PACKAGE_VENDOR "Команда Крапика")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://krapik.example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Крапик и Крапик Про: подбор цвета")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Krapik)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Krapik)
set(CPACK_PACKAGE_FILE_NAME krapik-${PROJECT_VERSION}-win64)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The installer is a 64-bit program with Unicode texts, read as UTF-8.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -INPUTCHARSET UTF8)
# The installer's own template: for the current user without administrator
# rights by default, for all users with /AllUsers, the PATH entry, the
# Start-menu entries. CPack looks for it in its module path first.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows ${CMAKE_MODULE_PATH})
set(CPACK_NSIS_DISPLAY_NAME "Крапик")
set(CPACK_NSIS_PACKAGE_NAME "Крапик")
set(CPACK_NSIS_INSTALLED_ICON_NAME krapik-pro.exe)
# The Start-menu entries (the installer's, and Scoop's shortcuts): the two
# programs, and the quick pick, krapik-pro's one-shot pick with the code put
# on the clipboard.
set(CPACK_KRAPIK_PRO_LINK "Крапик Про")
set(CPACK_KRAPIK_COMPACT_LINK "Крапик")
set(CPACK_KRAPIK_QUICK_PICK_LINK "Взять цвет с экрана")
set(CPACK_KRAPIK_QUICK_PICK_ARGUMENTS "--pick --copy")
set(CPACK_KRAPIK_QUICK_PICK_DESCRIPTION "Взять цвет с экрана и скопировать его код")
# Its keys, as NSIS names them (Ctrl+Alt+K is CONTROL|ALT|K).
string(TOUPPER "${KRAPIK_QUICK_PICK_KEY}" quick_pick_key)
string(REPLACE "CTRL" "CONTROL" quick_pick_key "${quick_pick_key}")
string(REPLACE "+" "|" CPACK_KRAPIK_QUICK_PICK_KEY "${quick_pick_key}")
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/full/app/krapik-pro.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/full/app/krapik-pro.ico)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/KrapikWindowsPackage.cmake)
# After each package, its manifest beside it: winget's for the installer,
# Scoop's for the zip, naming the files where they are published.
set(KRAPIK_DOWNLOAD_URL "https://krapik.example.org/download" CACHE STRING
  "Where the Windows installer and zip are published (the winget and Scoop manifests name them there)")
set(CPACK_KRAPIK_DOWNLOAD_URL ${KRAPIK_DOWNLOAD_URL})
set(CPACK_KRAPIK_MANIFEST_TEMPLATES ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/windows/Manifests.cmake)
include(CPack)
