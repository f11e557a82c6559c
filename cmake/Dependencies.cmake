# Every third-party library comes from Debian's packages (scripts/setup.sh installs them);
# Box2D from Debian's source package (cmake/Box2D.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/EngineDependencies.cmake)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# The package's library carries the SDL2 platform back-end; the SDL renderer back-end ships
# as source among its examples and is compiled into the engine layer.
find_file(IMGUI_SDLRENDERER_SOURCE imgui_impl_sdlrenderer.cpp
          PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH REQUIRED)
