// The layer rule of the build, checked on a small project that uses the same CMake modules and
// the kit's own CMakeLists.txt: an include that climbs a layer (of the tree, or of the engine
// layer's own folders) or reaches a library the engine layer keeps inside fails the build of the
// module that holds it, with a message naming the file, the header and the rule.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Engine layer, kit and game folders laid out as in the real tree, with one probe file.
struct ProbeProject {
    corvel::test::TempDir dir;
    fs::path source = dir.path() / "source";
    fs::path build = dir.path() / "build";

    ProbeProject() {
        write(source / "CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\n"
                                         "project(LayerProbe CXX)\n"
                                         "include(" CORVEL_SOURCE_DIR "/cmake/Modules.cmake)\n"
                                         "add_subdirectory(platform)\n"
                                         "add_subdirectory(crosspromo)\n"
                                         "add_subdirectory(app)\n"
                                         "if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)\n"
                                         "  add_subdirectory(tests)\n"
                                         "endif()\n");
        write(source / "platform/CMakeLists.txt",
              "corvel_module(corvel_platform)\ncorvel_platform_layers(corvel_platform core render=core)\n");
        write(source / "platform/core/Log.h", "#pragma once\ninline int logLevel() { return 1; }\n");
        write(source / "platform/core/Log.cpp",
              "#include \"platform/core/Log.h\"\nint platformLevel() { return logLevel(); }\n");
        write(source / "platform/render/Draw.h", "#pragma once\n#include \"platform/core/Log.h\"\ninline int "
                                                 "drawLevel() { return logLevel(); }\n");
        write(source / "platform/render/detail/Surface.h",
              "#pragma once\ninline int surface() { return 3; }\n");
        write(source / "platform/render/detail/Sdl.h", "#pragma once\n#include <SDL.h>\n");
        write(source / "platform/render/Window.h",
              "#pragma once\n#include \"platform/core/Log.h\"\n#include \"platform/render/detail/Sdl.h\"\n");
        for (const char* file : {"CMakeLists.txt", "CorvelKitConfig.cmake.in"})
            write(source / "crosspromo" / file, read(fs::path(CORVEL_SOURCE_DIR) / "crosspromo" / file));
        write(source / "app/CMakeLists.txt", "corvel_module(corvel_app DEPS corvel_platform)\n");
        write(source / "app/ApplicationManager.h",
              "#pragma once\ninline int applicationState() { return 2; }\n");
        write(source / "app/ApplicationManager.cpp",
              "#include \"app/ApplicationManager.h\"\nint appState() { return applicationState(); }\n");
    }

    // Configures and builds; returns the exit status and leaves the output in `log`.
    int configureAndBuild(std::string& log) {
        const fs::path out = dir.path() / "out.txt";
        int status = corvel::test::runProcess(
            {CORVEL_CMAKE_COMMAND, "-S", source.string(), "-B", build.string()}, out, out);
        log = read(out);
        if (status != 0) return status;
        status = corvel::test::runProcess({CORVEL_CMAKE_COMMAND, "--build", build.string()}, out, out);
        log += read(out);
        return status;
    }
};

TEST(LayerRuleTest, AnUpwardIncludeFailsTheBuildOfItsModule) {
    struct Case {
        const char* file;
        const char* text;
        bool builds;
        const char* message; // expected in the output when the build fails
    };
    const Case cases[] = {
        {"crosspromo/Probe.cpp",
         "#include \"app/ApplicationManager.h\"\nint probe() { return applicationState(); }\n", false,
         "crosspromo/Probe.cpp includes app/ApplicationManager.h"},
        {"crosspromo/Probe.cpp", "#include \"platform/core/Log.h\"\nint probe() { return logLevel(); }\n",
         true, ""},
        {"crosspromo/Probe.h", "#pragma once\n#include \"app/ApplicationManager.h\"\n", false,
         "crosspromo/Probe.h includes app/ApplicationManager.h"},
        {"platform/core/Probe.cpp",
         "#include \"../../app/ApplicationManager.h\"\nint probe() { return applicationState(); }\n", false,
         "platform/core/Probe.cpp includes app/ApplicationManager.h"},
        // Inside the engine layer: its folders point one way too.
        {"platform/core/Probe.cpp",
         "#include \"platform/render/Draw.h\"\nint probe() { return drawLevel(); }\n", false,
         "platform/core/Probe.cpp includes platform/render/Draw.h"},
        {"platform/render/Probe.cpp",
         "#include \"platform/core/Log.h\"\nint probe() { return logLevel(); }\n", true, ""},
        {"platform/Probe.cpp", "#include \"platform/render/Draw.h\"\nint probe() { return drawLevel(); }\n",
         true, ""},
        {"platform/audio/Probe.cpp", "int probe() { return 4; }\n", false,
         "platform/ has folders without a place in its layers"},
        // The tests of one of its folders keep to that folder's layers.
        {"tests/platform/core/ProbeTest.cpp",
         "#include \"platform/render/Draw.h\"\n#include <gtest/gtest.h>\nTEST(Probe, Draws) { "
         "EXPECT_EQ(drawLevel(), 1); }\n",
         false, "tests/platform/core/ProbeTest.cpp includes platform/render/Draw.h"},
        {"tests/platform/render/ProbeTest.cpp",
         "#include \"platform/core/Log.h\"\n#include <gtest/gtest.h>\nTEST(Probe, Logs) { "
         "EXPECT_EQ(logLevel(), 1); }\n",
         true, ""},
        // Its libraries stay inside it: no header a folder above includes reaches one.
        {"platform/render/Probe.h", "#pragma once\n#include <SDL.h>\n", true, ""},
        {"app/Probe.cpp", "#include \"platform/render/Window.h\"\nint probe() { return 5; }\n", false,
         "app/Probe.cpp includes platform/render/Window.h, which reaches <SDL.h> through "
         "platform/render/detail/Sdl.h"},
        {"app/Probe.cpp", "#include <box2d/box2d.h>\nint probe() { return 5; }\n", false,
         "app/Probe.cpp includes <box2d/box2d.h>"},
        {"app/Probe.cpp",
         "#include \"platform/render/detail/Surface.h\"\nint probe() { return surface(); }\n", false,
         "app/Probe.cpp includes platform/render/detail/Surface.h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.builds ? " builds" : " is refused"));
        ProbeProject project;
        // The kit needs a source of its own to be a library that builds.
        write(project.source / "crosspromo/Kit.cpp",
              "#include \"platform/core/Log.h\"\nint kit() { return logLevel(); }\n");
        write(project.source / c.file, c.text);
        if (const fs::path file(c.file); *file.begin() == "tests")
            write(project.source / "tests/CMakeLists.txt",
                  "find_package(GTest REQUIRED)\ninclude(GoogleTest)\ncorvel_test_suite(" +
                      file.parent_path().lexically_relative("tests").string() + " DEPS corvel_platform)\n");
        std::string log;
        const int status = project.configureAndBuild(log);
        if (c.builds) {
            EXPECT_EQ(status, 0) << log;
        } else {
            EXPECT_NE(status, 0) << log;
            EXPECT_NE(log.find("Layer rule broken"), std::string::npos) << log;
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
        }
    }
}

} // namespace
