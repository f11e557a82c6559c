// Where the platform keeps an application's own writable files: the persistent data
// directory of a run that was not given one.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The directory for this organisation and application, made if missing, or empty when the
// platform has none.
std::filesystem::path preferencePath(const std::string& organisation, const std::string& application);

} // namespace platform
