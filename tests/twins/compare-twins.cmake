# The twins that are meant to stay identical: krapik and krapik-pro share no
# code, so these files exist once in each program and differ only in what
# names the program (its namespace, its include folders, its clipboard
# property). Fails on the first pair that drifted apart, and names its first
# differing line.
#   cmake -DKRAPIK_SOURCE_DIR=<checkout> -P tests/twins/compare-twins.cmake

# krapik-pro's copy, then krapik's, from the top of the checkout.
set(twins
  full/app/ParentConsole.h                      compact/ParentConsole.h
  full/app/ParentConsole_windows.cpp            compact/ParentConsole_windows.cpp
  full/app/ParentConsole_dummy.cpp              compact/ParentConsole_dummy.cpp
  full/app/FontConfigWarmUp.h                   compact/FontConfigWarmUp.h
  full/app/FontConfigWarmUp_fontconfig.cpp      compact/FontConfigWarmUp_fontconfig.cpp
  full/app/FontConfigWarmUp_dummy.cpp           compact/FontConfigWarmUp_dummy.cpp
  full/app/PlatformHelp.h                       compact/PlatformHelp.h
  full/texts/QtTranslations.h                   compact/QtTranslations.h
  full/texts/QtTranslations.cpp                 compact/QtTranslations.cpp
  full/clipboard/ClipboardBackend.h             compact/clipboard/ClipboardBackend.h
  full/clipboard/ClipboardReader.h              compact/clipboard/ClipboardReader.h
  full/clipboard/ClipboardReader.cpp            compact/clipboard/ClipboardReader.cpp
  full/clipboard/PortableClipboardReader.h      compact/clipboard/PortableClipboardReader.h
  full/clipboard/PortableClipboardReader.cpp    compact/clipboard/PortableClipboardReader.cpp
  full/clipboard/WindowsClipboardReader.h       compact/clipboard/WindowsClipboardReader.h
  full/clipboard/WindowsClipboardReader.cpp     compact/clipboard/WindowsClipboardReader.cpp
  full/clipboard/X11ClipboardReader.h           compact/clipboard/X11ClipboardReader.h
  full/clipboard/X11ClipboardReader.cpp         compact/clipboard/X11ClipboardReader.cpp)

# What names the program in krapik-pro's copy, and krapik's word for it.
set(names
  "krapik::pro"                     "krapik::compact"
  "#include \"app/"                 "#include \""
  "#include \"texts/"               "#include \""
  "KRAPIK_PRO_CLIPBOARD"            "KRAPIK_CLIPBOARD"
  "full/clipboard/CMakeLists.txt"   "compact/CMakeLists.txt")

set(drifted 0)
list(LENGTH twins count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET twins ${i} pro)
  list(GET twins ${j} compact)
  file(READ ${KRAPIK_SOURCE_DIR}/${pro} pro_text)
  file(READ ${KRAPIK_SOURCE_DIR}/${compact} compact_text)
  list(LENGTH names name_count)
  math(EXPR name_last "${name_count} - 1")
  foreach(k RANGE 0 ${name_last} 2)
    math(EXPR l "${k} + 1")
    list(GET names ${k} from)
    list(GET names ${l} to)
    string(REPLACE "${from}" "${to}" pro_text "${pro_text}")
  endforeach()
  if(NOT pro_text STREQUAL compact_text)
    # The first line that differs, for the message.
    # Semicolons of the code are escaped, so that only line ends split the lists.
    string(REPLACE ";" "\\;" pro_lines "${pro_text}")
    string(REPLACE ";" "\\;" compact_lines "${compact_text}")
    string(REPLACE "\n" ";" pro_lines "${pro_lines}")
    string(REPLACE "\n" ";" compact_lines "${compact_lines}")
    set(line 1)
    foreach(a b IN ZIP_LISTS pro_lines compact_lines)
      if(NOT "${a}" STREQUAL "${b}")
        set(pro_line "${a}")
        set(compact_line "${b}")
        break()
      endif()
      math(EXPR line "${line} + 1")
    endforeach()
    message(SEND_ERROR "twins drifted apart: ${pro} and ${compact} differ at line ${line}:\n  ${pro_line}\n  ${compact_line}")
    set(drifted 1)
  endif()
endforeach()
if(drifted)
  message(FATAL_ERROR "change both copies of a twin in the same commit (HACKING.md, Twins)")
endif()
message(STATUS "${count} files: every twin the same in both programs")
