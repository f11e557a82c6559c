# The browser build's libraries: compiled with emscripten from Debian's source packages by
# scripts/build-web.sh into CORVEL_WEB_DEPS, and the header-only ones from Debian's -dev
# packages. The targets carry the names the desktop build finds, so the modules link the same.
if(NOT CORVEL_WEB_DEPS OR NOT EXISTS ${CORVEL_WEB_DEPS}/complete)
  message(FATAL_ERROR "CORVEL_WEB_DEPS must name the libraries scripts/build-web.sh built")
endif()
set(web_lib ${CORVEL_WEB_DEPS}/lib)
set(web_include ${CORVEL_WEB_DEPS}/include)

function(corvel_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                             INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

corvel_web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 ${web_include} LIBS ${web_lib}/libSDL2.a)
corvel_web_library(PkgConfig::SDL2_IMAGE LIBS ${web_lib}/libSDL2_image.a ${web_lib}/libpng16.a ${web_lib}/libjpeg.a
                   ${web_lib}/libz.a SDL2::SDL2)
corvel_web_library(PkgConfig::SDL2_TTF LIBS ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a ${web_lib}/libz.a SDL2::SDL2)
corvel_web_library(PkgConfig::SDL2_MIXER LIBS ${web_lib}/libSDL2_mixer.a SDL2::SDL2)
corvel_web_library(PkgConfig::FFMPEG INCLUDES ${web_include} LIBS ${web_lib}/libavformat.a ${web_lib}/libavcodec.a
                   ${web_lib}/libswscale.a ${web_lib}/libswresample.a ${web_lib}/libavutil.a)
corvel_web_library(PkgConfig::IMGUI INCLUDES ${web_include}/imgui LIBS ${web_lib}/libimgui.a)
# Header-only, from Debian's packages; nothing of the system's other headers leaks in.
corvel_web_library(nlohmann_json::nlohmann_json INCLUDES ${CMAKE_BINARY_DIR}/web-headers)
corvel_web_library(Boost::boost INCLUDES ${CMAKE_BINARY_DIR}/web-headers)
corvel_web_library(CLI11::CLI11 INCLUDES ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-headers)
foreach(dir nlohmann boost stb CLI)
  if(NOT EXISTS ${CMAKE_BINARY_DIR}/web-headers/${dir})
    file(CREATE_LINK /usr/include/${dir} ${CMAKE_BINARY_DIR}/web-headers/${dir} SYMBOLIC)
  endif()
endforeach()

# The code throws and catches (nlohmann/json among it): emscripten ignores exceptions unless
# asked. The rest is linked once, for the game's page (content/).
add_compile_options(-fexceptions)
# clang 14 with libc++ 13 has coroutines through <experimental/coroutine> alone
# (platform/core/CoroutineSupport.h), and warns at each of them that a later clang drops it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
