# Installs the CorvelKit component of a build into a fresh prefix, then builds and runs the
# host of the README's section "Embedding the cross-promotion kit" (its CMake project and its
# main.cpp, taken from the text as written) against it, outside the source tree.
# Run with -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DCXX_COMPILER=... [-DHOST_FLAGS=...]
# [-DOBJDUMP=...]
file(REMOVE_RECURSE ${WORK_DIR})
function(step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
    WORKING_DIRECTORY ${WORK_DIR})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${out}\n${err}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY ${WORK_DIR}/host)

# The README's section, and its first block of each language.
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "## Embedding the cross-promotion kit" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md has no section \"Embedding the cross-promotion kit\"")
endif()
string(SUBSTRING "${readme}" ${at} -1 section)
string(FIND "${section}" "\n## " next)
string(SUBSTRING "${section}" 0 ${next} section)
function(readme_block language out)
  string(FIND "${section}" "```${language}\n" begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "the README's section has no ${language} block")
  endif()
  string(LENGTH "```${language}\n" skip)
  math(EXPR begin "${begin} + ${skip}")
  string(SUBSTRING "${section}" ${begin} -1 rest)
  string(FIND "${rest}" "```" end)
  string(SUBSTRING "${rest}" 0 ${end} text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
readme_block(cmake host_project)
readme_block(cpp host_main)
if(NOT host_project MATCHES "find_package\\(CorvelKit 1.0 REQUIRED\\)")
  message(FATAL_ERROR "the README's host does not ask for CorvelKit 1.0")
endif()
file(WRITE ${WORK_DIR}/host/CMakeLists.txt "${host_project}")
file(WRITE ${WORK_DIR}/host/main.cpp "${host_main}")

step(${CMAKE_COMMAND} --install ${BUILD_DIR} --component CorvelKit --prefix ${WORK_DIR}/prefix)
set(prefix ${WORK_DIR}/prefix)
# Versioned, with its fonts, and only the headers a host reaches.
foreach(file lib/cmake/CorvelKit/CorvelKitConfigVersion.cmake share/CorvelKit/fonts/DejaVuSans-Bold.ttf
    include/crosspromo/TevManager.h include/platform/core/Engine.h include/platform/ui/UISystem.h)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
foreach(unreached platform/physics platform/tween platform/video crosspromo/src)
  if(EXISTS ${prefix}/include/${unreached})
    message(FATAL_ERROR "the install ships ${unreached}, which no public header reaches")
  endif()
endforeach()
if(OBJDUMP)
  file(GLOB archives ${prefix}/lib/*.a)
  foreach(archive IN LISTS archives)
    step(${OBJDUMP} -h ${archive})
    if(step_output MATCHES "\\.debug_info")
      message(FATAL_ERROR "${archive} is installed with debug data")
    endif()
  endforeach()
endif()

# The host is built by the same compiler, with the sanitizers when the kit was built with them:
# an instrumented library needs their run-time libraries at link time.
step(${CMAKE_COMMAND} -S ${WORK_DIR}/host -B ${WORK_DIR}/build -G Ninja
     -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
     -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}"
     "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
step(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
# Without a server host the kit makes no request and stays loading.
step(${WORK_DIR}/build/kit-host)
if(NOT step_output MATCHES "kit state 1")
  message(FATAL_ERROR "unexpected output of the README's host: ${step_output}")
endif()
message(STATUS "README host: ${step_output}")
