// Where a program finds its authored files: the folder an environment variable names, else the
// one installed beside the executable (PREFIX/bin/program -> PREFIX/share/NAME/), else the
// build tree's (BUILD/program -> BUILD/assets, a link the build makes). Nothing of the source
// tree is baked into a binary, so an installed or copied build finds its own files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform::cli {

// The running executable's folder (empty where the system does not say).
inline std::filesystem::path executableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

struct AssetsFolder {
    std::filesystem::path path;
    // Set when the environment variable named a folder without `marker`: it was passed over.
    std::string ignoredOverride;
};

// `marker` is a file every assets folder holds, relative to it.
inline AssetsFolder findAssetsFolder(const char* environmentVariable, const std::string& shareName,
                                     const std::filesystem::path& marker) {
    AssetsFolder found;
    auto holds = [&](const std::filesystem::path& folder) {
        std::error_code ignored;
        return !folder.empty() && std::filesystem::is_regular_file(folder / marker, ignored);
    };
    if (const char* chosen = std::getenv(environmentVariable); chosen && *chosen) {
        if (holds(chosen)) {
            found.path = chosen;
            return found;
        }
        found.ignoredOverride = chosen;
    }
    const std::filesystem::path exe = executableFolder();
    const std::filesystem::path installed = exe.empty() ? "" : exe.parent_path() / "share" / shareName;
    const std::filesystem::path built = exe.empty() ? "assets" : exe / "assets";
    found.path = holds(installed) ? installed : built;
    return found;
}

} // namespace platform::cli
