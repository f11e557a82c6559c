# Installs a build into a fresh prefix, then runs the installed game headless from a folder
# that is neither the prefix nor the source tree, with no CORVEL_ASSETS: it must find its own
# assets under PREFIX/share/corvel-yard/ and play with no warning about a missing file.
# Run with -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=...
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${err}")
endif()

set(expected
  bin/corvel-yard bin/corvel-playtest bin/corvel-devserver bin/corvel-yard-save bin/corvel-levelart
  bin/corvel-kit-example
  share/corvel-yard/config/GameConfig.json share/corvel-yard/levels/levels.json
  share/corvel-yard/localization/texts.json share/corvel-yard/fonts/LICENSE share/corvel-yard/settings.json
  share/corvel-yard/devserver/campaigns.json
  share/applications/corvel-yard.desktop share/icons/hicolor/256x256/apps/corvel-yard.png
  share/doc/corvel-yard/LICENSE share/doc/corvel-yard/CHANGELOG.md share/doc/corvel-yard/README.md)
foreach(file ${expected})
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(GLOB scripts ${prefix}/share/corvel-yard/*/*.sh)
if(scripts)
  message(FATAL_ERROR "recipes installed with the assets: ${scripts}")
endif()
file(READ ${prefix}/share/applications/corvel-yard.desktop desktop)
if(NOT desktop MATCHES "\nExec=corvel-yard\n" OR NOT desktop MATCHES "\nIcon=corvel-yard\n")
  message(FATAL_ERROR "the desktop entry does not start the game with its icon:\n${desktop}")
endif()

# No program carries the source tree's asset folder: an installed game must not read the tree.
foreach(program corvel-yard corvel-playtest corvel-devserver)
  file(STRINGS ${prefix}/bin/${program} baked REGEX "${SOURCE_DIR}/assets" LIMIT_COUNT 1)
  if(baked)
    message(FATAL_ERROR "${program} holds the source tree's path: ${baked}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=CORVEL_ASSETS ${prefix}/bin/corvel-yard --headless --autoplay
          --frames 600 --data-dir ${WORK_DIR}/data --screenshot ${WORK_DIR}/elsewhere/last.png
  WORKING_DIRECTORY ${WORK_DIR}/elsewhere RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "corvel-yard summary: 600 frames")
  message(FATAL_ERROR "the installed game did not run (${result}):\n${out}\n${err}")
endif()
if(NOT err MATCHES "assets in ${prefix}/share/corvel-yard")
  message(FATAL_ERROR "the installed game did not use its installed assets:\n${err}")
endif()
if(NOT EXISTS ${WORK_DIR}/elsewhere/last.png)
  message(FATAL_ERROR "no screenshot from the installed game")
endif()
# Only the servers may be missing (none runs here); a missing asset shows as any other warning.
string(REGEX MATCHALL "\\[(warning|error)\\][^\n]*" complaints "${err}")
foreach(line ${complaints})
  if(NOT line MATCHES "no (remote-data|time-stamp) server configured")
    message(FATAL_ERROR "the installed game complained: ${line}\n${err}")
  endif()
endforeach()
message(STATUS "installed game: ${out}")
