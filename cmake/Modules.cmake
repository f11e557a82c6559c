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

# The engine layer's libraries: they stay inside platform/, so no folder above includes one,
# nor a header of platform/ that reaches one (nor one of its detail/ headers).
set(CORVEL_ENGINE_LIBRARY_HEADERS "^(SDL[^/]*\\.h|SDL2/|box2d/|curl/|libav[a-z]*/|libsw[a-z]*/|imgui|unicode/)")

# Adds the build-time check of some files' includes, run before `owner` builds; `name` (a target
# name) says whose files they are. SEALED keeps the engine layer's libraries from them.
function(_corvel_layer_rule owner name)
  cmake_parse_arguments(ARG "SEALED" "LABEL" "ALLOWED;FILES" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL ${name})
  endif()
  set(sealed "")
  if(ARG_SEALED)
    set(sealed ${CORVEL_ENGINE_LIBRARY_HEADERS})
  endif()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.layer-files)
  string(REPLACE ";" "\n" lines "${ARG_FILES}")
  file(WRITE ${list_file}.in "${lines}\n")
  configure_file(${list_file}.in ${list_file} COPYONLY)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.layer-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTARGET=${ARG_LABEL} "-DALLOWED=${ARG_ALLOWED}" "-DSEALED=${sealed}"
            -DFILES=${list_file} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp}
            -P ${CORVEL_LAYER_CHECK}
    DEPENDS ${ARG_FILES} ${list_file} ${CORVEL_LAYER_CHECK}
    COMMENT "Checking the layer rule for ${ARG_LABEL}" VERBATIM)
  add_custom_target(${name}_layers DEPENDS ${stamp})
  add_dependencies(${owner} ${name}_layers)
endfunction()

# The check of a target's includes. `sources` are every .cpp and .h it owns.
function(_corvel_layer_check target allowed)
  _corvel_layer_rule(${target} ${target} ALLOWED ${allowed} FILES ${ARGN})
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
  if(dir STREQUAL "platform")
    # Its own folders are checked one by one as well (corvel_platform_layers).
    _corvel_layer_rule(${name} ${name} ALLOWED ${allowed} FILES ${sources} ${headers})
  else()
    _corvel_layer_rule(${name} ${name} SEALED ALLOWED ${allowed} FILES ${sources} ${headers})
  endif()
endfunction()

# corvel_platform_layers(<module> <folder>[=<folder>,...] ...)
# The layers inside the engine layer's module, bottom-up: each folder of it may include only
# itself and the folders it names (and theirs); files at the module's top may include them all.
function(corvel_platform_layers module)
  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_target_property(module_sources ${module} SOURCES)
  # Each file of the module by its folder below the module's ("" for the module's top).
  set(folders "")
  foreach(source ${module_sources})
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    if(relative MATCHES "^([^/.][^/]*)/")
      list(APPEND _files_${CMAKE_MATCH_1} ${source})
      list(APPEND folders ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(layer ${ARGN})
    string(REPLACE "=" ";" parts "${layer}")
    list(POP_FRONT parts folder)
    set(allowed ${dir}/${folder})
    if(parts)
      string(REPLACE "," ";" below "${parts}")
      foreach(lower ${below})
        if(NOT DEFINED _layer_${lower})
          message(FATAL_ERROR "Layer rule broken: ${dir}/${folder} stands on ${dir}/${lower}, not listed before it")
        endif()
        list(APPEND allowed ${_layer_${lower}})
      endforeach()
      list(REMOVE_DUPLICATES allowed)
    endif()
    set(_layer_${folder} ${allowed})
    # The suite of the folder's tests is held to the same layers (corvel_test_suite).
    set_property(GLOBAL PROPERTY CORVEL_LAYER_DIRS_${dir}/${folder} "${allowed}")
    list(REMOVE_ITEM folders ${folder})
    if(_files_${folder})
      _corvel_layer_rule(${module} ${module}_${folder} LABEL ${dir}/${folder} ALLOWED ${allowed}
                         FILES ${_files_${folder}})
    endif()
  endforeach()
  if(folders)
    message(FATAL_ERROR "Layer rule broken: ${dir}/ has folders without a place in its layers: ${folders}")
  endif()
endfunction()

# corvel_program(<target> [RAW] DEPS <targets...> SOURCES <files...>): checks a program's
# includes against what it links (and its own folder). Like the modules above platform/, it
# keeps off the engine's libraries, unless it is RAW: a benchmark's raw yardstick drives them.
function(corvel_program target)
  cmake_parse_arguments(ARG "RAW" "" "DEPS;SOURCES" ${ARGN})
  _corvel_layer_dirs(allowed ${ARG_DEPS})
  _corvel_source_dirs(source_dirs ${ARG_SOURCES})
  list(APPEND allowed ${source_dirs})
  set(sealed SEALED)
  if(ARG_RAW)
    set(sealed "")
  endif()
  _corvel_layer_rule(${target} ${target} ${sealed} ALLOWED ${allowed} FILES ${ARG_SOURCES})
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
  # The tests of one of the engine layer's folders keep to that folder's layers, as its files do.
  get_property(folder_layers GLOBAL PROPERTY CORVEL_LAYER_DIRS_${dir})
  if(folder_layers)
    list(REMOVE_ITEM allowed platform)
    list(APPEND allowed ${folder_layers})
  endif()
  list(APPEND allowed tests/support tests/${dir})
  _corvel_source_dirs(source_dirs ${ARG_SOURCES})
  list(APPEND allowed ${source_dirs})
  _corvel_layer_check(test_${name} "${allowed}" ${sources} ${headers})
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()
