# One static library per source folder, and the layer rule that holds them apart: a module
# may include the headers of the modules it links (directly or through them) and nothing else.
# The rule is checked when the module builds, so an upward include fails that build by name.
set(CORVEL_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)
set(CORVEL_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)

# The folders a target may include from: its own and those of everything it links.
function(_corvel_layer_dirs out)
  set(dirs "")
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      get_target_property(dep_dirs ${dep} CORVEL_LAYER_DIRS)
      if(dep_dirs)
        list(APPEND dirs ${dep_dirs})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# The folders, relative to the source tree, that hold the given files: a program or a suite
# may include its own files' neighbours.
function(_corvel_source_dirs out)
  set(dirs "")
  foreach(source ${ARGN})
    get_filename_component(source_dir ${source} DIRECTORY)
    file(RELATIVE_PATH source_dir ${PROJECT_SOURCE_DIR} ${source_dir})
    list(APPEND dirs ${source_dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Adds the build-time check of a target's includes. `sources` are every .cpp and .h it owns.
function(_corvel_layer_check target allowed)
  set(files ${ARGN})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.layer-files)
  string(REPLACE ";" "\n" lines "${files}")
  file(WRITE ${list_file}.in "${lines}\n")
  configure_file(${list_file}.in ${list_file} COPYONLY)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layer-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTARGET=${target} "-DALLOWED=${allowed}"
            -DFILES=${list_file} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp}
            -P ${CORVEL_LAYER_CHECK}
    DEPENDS ${files} ${list_file} ${CORVEL_LAYER_CHECK}
    COMMENT "Checking the layer rule for ${target}" VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()

# corvel_module(<name> DEPS <targets...> [EXCLUDE <regex>])
# Every .cpp and .h under the current folder belongs to the module. Modules must be defined
# bottom-up: a module can only name modules that already exist, so the order of the
# add_subdirectory calls is the layer order.
function(corvel_module name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^corvel_" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${name} (${dir}/) links ${dep}, which is not defined yet: a module may "
                          "only stand on the layers below it (see the order in CMakeLists.txt)")
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_compile_options(${name} PRIVATE ${CORVEL_WARNINGS})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE ${headers})
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  target_link_libraries(${name} ${scope} ${ARG_DEPS})

  _corvel_layer_dirs(allowed ${ARG_DEPS})
  list(APPEND allowed ${dir})
  set_target_properties(${name} PROPERTIES CORVEL_LAYER_DIRS "${allowed}")
  _corvel_layer_check(${name} "${allowed}" ${sources} ${headers})
endfunction()

# corvel_program(<target> DEPS <targets...> SOURCES <files...>): checks a program's includes
# against what it links (and its own folder).
function(corvel_program target)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  _corvel_layer_dirs(allowed ${ARG_DEPS})
  _corvel_source_dirs(source_dirs ${ARG_SOURCES})
  list(APPEND allowed ${source_dirs})
  _corvel_layer_check(${target} "${allowed}" ${ARG_SOURCES})
endfunction()

# corvel_test_suite(<folder under tests/> DEPS <targets...> [SOURCES <extra files...>])
# One GoogleTest executable per folder (its subfolders are suites of their own), linking only
# what it tests (and tests/support).
function(corvel_test_suite dir)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  string(REPLACE "/" "_" name ${dir})
  set(path ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  file(GLOB sources CONFIGURE_DEPENDS ${path}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${path}/*.h)
  list(APPEND sources ${ARG_SOURCES})
  if(NOT sources)
    message(FATAL_ERROR "tests/${dir} has no test sources")
  endif()
  add_executable(test_${name} ${sources} ${headers})
  target_compile_options(test_${name} PRIVATE ${CORVEL_WARNINGS})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    CORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CORVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  _corvel_layer_dirs(allowed ${ARG_DEPS})
  list(APPEND allowed tests/support tests/${dir})
  _corvel_source_dirs(source_dirs ${ARG_SOURCES})
  list(APPEND allowed ${source_dirs})
  _corvel_layer_check(test_${name} "${allowed}" ${sources} ${headers})
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()
