# Box2D, compiled here from Debian's source package with its profiling timer reading no clock
# (scripts/box2d-source.sh fetches and patches it once into a per-user cache), the same way for
# the desktop and the browser build. CORVEL_BOX2D_SOURCE names a prepared folder instead.
if(NOT CORVEL_BOX2D_SOURCE OR NOT EXISTS ${CORVEL_BOX2D_SOURCE}/.complete)
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/box2d-source.sh
                  OUTPUT_VARIABLE box2d_source OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE box2d_status)
  if(NOT box2d_status EQUAL 0 OR NOT EXISTS ${box2d_source}/.complete)
    message(FATAL_ERROR "Box2D's source could not be fetched (scripts/box2d-source.sh, above); "
                        "give a prepared folder with -DCORVEL_BOX2D_SOURCE=...")
  endif()
  set(CORVEL_BOX2D_SOURCE ${box2d_source} CACHE PATH "Box2D's patched source (scripts/box2d-source.sh)" FORCE)
endif()
# A new patch is a new folder: configure again when it changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/box2d-timer.patch)

file(GLOB_RECURSE box2d_sources ${CORVEL_BOX2D_SOURCE}/src/*.cpp)
add_library(corvel_box2d STATIC ${box2d_sources})
target_include_directories(corvel_box2d SYSTEM PUBLIC $<BUILD_INTERFACE:${CORVEL_BOX2D_SOURCE}/include>)
target_include_directories(corvel_box2d PRIVATE ${CORVEL_BOX2D_SOURCE}/src)
# Third-party and checked by its own tests: optimised in every build, as Debian's library was,
# and without the sanitizers, which would only slow the physics tests down.
target_compile_options(corvel_box2d PRIVATE -O2 -w -fno-sanitize=all)
