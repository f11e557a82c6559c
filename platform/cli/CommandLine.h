// The command-line convention every program of this project follows, over CLI11: --help prints
// to stdout and exits 0; --version prints the program's name and the build's version; a usage
// error is one line on stderr naming the flag and the bad value, pointing to --help, exit 2.
// Header-only, so the stand-alone tools use it without the rest of the engine.
#pragma once

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace platform::cli {

inline constexpr int UsageErrorExit = 2;

// Adds --version ("NAME VERSION") to an app; --help is CLI11's own. Call it before adding
// subcommands: they take the app's settings.
inline void setUp(CLI::App& app, const std::string& version) {
    app.set_version_flag("--version", app.get_name() + " " + version);
    // Arguments nobody takes are reported by parse(), ahead of a missing required one, which
    // CLI11 would otherwise report instead.
    app.allow_extras();
}

// Prints the one-line usage error of `program` on stderr and gives the exit code for it.
inline int usageError(const std::string& program, const std::string& message) {
    std::cerr << program << ": " << message << " (see " << program << " --help)" << std::endl;
    return UsageErrorExit;
}

enum class Parsed { Run, Help, Version, UsageError };

// Parses without printing anything: what the command line asks for, with the text to show for
// it in `message` (the help, the version line, or the usage error's message).
inline Parsed parseQuietly(CLI::App& app, int argc, const char* const* argv, std::string& message) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForVersion& version) {
        message = version.what();
        return Parsed::Version;
    } catch (const CLI::Success&) {
        message = app.help();
        return Parsed::Help;
    } catch (const CLI::ParseError& error) {
        const auto extras = app.remaining(true);
        message = extras.empty() ? error.what() : CLI::ExtrasError(extras).what();
        return Parsed::UsageError;
    }
    if (const auto extras = app.remaining(true); !extras.empty()) {
        message = CLI::ExtrasError(extras).what();
        return Parsed::UsageError;
    }
    return Parsed::Run;
}

// Parses the command line: empty to go on, else the code to exit with (0 after printing the
// help or the version on stdout, 2 after a usage error on stderr).
inline std::optional<int> parse(CLI::App& app, int argc, const char* const* argv) {
    std::string message;
    switch (parseQuietly(app, argc, argv, message)) {
    case Parsed::Run:
        return std::nullopt;
    case Parsed::Help:
        std::cout << message << std::flush;
        return 0;
    case Parsed::Version:
        std::cout << message << std::endl;
        return 0;
    case Parsed::UsageError:
        break;
    }
    return usageError(app.get_name(), message);
}

// A number from `min` to `max`, both included, checked on the text before CLI11 converts it:
// its own conversion clamps a value past the type's range instead of refusing it.
template <class T> CLI::Validator inRange(T min, T max) {
    auto text = [](T value) {
        if constexpr (std::is_floating_point_v<T>) {
            std::string s = std::to_string(value);
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
            return s;
        } else {
            return std::to_string(value);
        }
    };
    const std::string range = text(min) + " to " + text(max);
    const std::string kind = std::is_floating_point_v<T> ? "a number" : "a whole number";
    return CLI::Validator(
        [=](std::string& input) -> std::string {
            T value{};
            auto [end, ec] = std::from_chars(input.data(), input.data() + input.size(), value);
            bool ok = ec == std::errc() && end == input.data() + input.size();
            if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
            if (ok && value >= min && value <= max) return {};
            return "\"" + input + "\" is not " + kind + " from " + range;
        },
        ""); // no description: the help's type names stay short
}

} // namespace platform::cli
