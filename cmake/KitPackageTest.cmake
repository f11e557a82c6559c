# Installs the CorvelKit component of a build into a fresh prefix, then configures, builds and
# runs examples/package-host against it. Run with -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=...
# -DCXX_COMPILER=... [-DHOST_FLAGS=...]
file(REMOVE_RECURSE ${WORK_DIR})
function(step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${out}\n${err}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()
step(${CMAKE_COMMAND} --install ${BUILD_DIR} --component CorvelKit --prefix ${WORK_DIR}/prefix)
# The host is built by the same compiler, with the sanitizers when the kit was built with them:
# an instrumented library needs their run-time libraries at link time.
step(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/package-host -B ${WORK_DIR}/build -G Ninja
     -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_BUILD_TYPE=RelWithDebInfo
     -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}"
     "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
step(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
step(${WORK_DIR}/build/kit-package-host)
if(NOT step_output MATCHES "kit state 1")
  message(FATAL_ERROR "unexpected output of the package host: ${step_output}")
endif()
message(STATUS "package host: ${step_output}")
