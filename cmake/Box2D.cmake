# Box2D, compiled here from Debian's source package with its profiling timer reading no clock
# (scripts/box2d-source.sh fetches and patches it once into a per-user cache), the same way for
# the desktop and the browser build. CORVEL_BOX2D_SOURCE_DIR names a prepared folder instead.
set(CORVEL_BOX2D_SOURCE_DIR "" CACHE PATH "a prepared Box2D source folder (default: scripts/box2d-source.sh's)")
if(CORVEL_BOX2D_SOURCE_DIR)
  set(box2d_source ${CORVEL_BOX2D_SOURCE_DIR})
else()
  # Asked at every configure: the folder follows the package's version and the patch.
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/box2d-source.sh
                  OUTPUT_VARIABLE box2d_source OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE box2d_status)
  if(NOT box2d_status EQUAL 0)
    message(FATAL_ERROR "Box2D's source could not be fetched (scripts/box2d-source.sh, above); "
                        "give a prepared folder with -DCORVEL_BOX2D_SOURCE_DIR=...")
  endif()
endif()
if(NOT EXISTS ${box2d_source}/src/dynamics/b2_world.cpp)
  message(FATAL_ERROR "${box2d_source} holds no Box2D source")
endif()
# A new patch, or a cleared cache, configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/box2d-timer.patch
                                                              ${box2d_source}/src/dynamics/b2_world.cpp)

file(GLOB_RECURSE box2d_sources ${box2d_source}/src/*.cpp)
add_library(corvel_box2d STATIC ${box2d_sources})
target_include_directories(corvel_box2d SYSTEM PUBLIC $<BUILD_INTERFACE:${box2d_source}/include>)
target_include_directories(corvel_box2d PRIVATE ${box2d_source}/src)
# Third-party and checked by its own tests: optimised in every build, as Debian's library was,
# and without the sanitizers, which would only slow the physics tests down.
target_compile_options(corvel_box2d PRIVATE -O2 -w -fno-sanitize=all)
