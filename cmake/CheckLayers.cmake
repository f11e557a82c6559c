# Build-time check of the layer rule for one target (run with cmake -P by Modules.cmake):
# every include that names a file of this source tree must lie in one of the folders the
# target may use. Anything else - a system or third-party header - is not ours to judge.
#   TARGET   the target's name, for the message
#   ALLOWED  the folders it may include from ("platform;util;shared")
#   FILES    a file listing the target's sources and headers, one per line
#   STAMP    touched when every include passes
#   SEALED   optional: a regex of the engine layer's library headers (<SDL.h>, <box2d/...>) that
#            these files may not include, nor any detail/ header of platform/ that may
#            ("EXPOSED" says which files: "all", or "headers" - the .h files outside a detail/
#            folder, whose includes reach whoever includes them)
file(STRINGS ${FILES} files)
set(broken "")
foreach(file ${files})
  if(NOT EXISTS ${file})
    continue()
  endif()
  get_filename_component(here ${file} DIRECTORY)
  set(sealed FALSE)
  if(SEALED AND (EXPOSED STREQUAL "all" OR (file MATCHES "\\.h$" AND NOT file MATCHES "/detail/")))
    set(sealed TRUE)
    file(RELATIVE_PATH who ${SOURCE_DIR} ${file})
    file(STRINGS ${file} library_lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(line ${library_lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" included "${line}")
      if(included MATCHES "${SEALED}")
        string(APPEND broken "\n  ${who} includes <${included}>, a library the engine layer keeps inside")
      endif()
    endforeach()
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(EXISTS ${here}/${included})
      get_filename_component(resolved ${here}/${included} ABSOLUTE)
    elseif(EXISTS ${SOURCE_DIR}/${included})
      get_filename_component(resolved ${SOURCE_DIR}/${included} ABSOLUTE)
    else()
      continue()
    endif()
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${resolved})
    if(relative MATCHES "^\\.\\./")
      continue()
    endif()
    if(sealed AND relative MATCHES "^platform/.*/detail/")
      file(RELATIVE_PATH who ${SOURCE_DIR} ${file})
      string(APPEND broken "\n  ${who} includes ${relative}, an inside of the engine layer")
      continue()
    endif()
    set(ok FALSE)
    foreach(dir ${ALLOWED})
      string(FIND "${relative}" "${dir}/" at)
      if(at EQUAL 0)
        set(ok TRUE)
        break()
      endif()
    endforeach()
    if(NOT ok)
      file(RELATIVE_PATH who ${SOURCE_DIR} ${file})
      string(APPEND broken "\n  ${who} includes ${relative}")
    endif()
  endforeach()
endforeach()

if(broken)
  string(REPLACE ";" "/, " allowed_text "${ALLOWED}")
  message(FATAL_ERROR "Layer rule broken by ${TARGET}:${broken}\n"
                      "${TARGET} may include only from ${allowed_text}/ (what it stands on). "
                      "Lower layers never include higher ones; the order is at the top of CMakeLists.txt "
                      "(inside platform/, of platform/CMakeLists.txt). Only platform/'s sources and "
                      "detail/ headers include SDL, Box2D, curl, FFmpeg, ImGui or ICU.")
endif()
file(TOUCH ${STAMP})
