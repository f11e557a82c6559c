// Command-line options of corvel-devserver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

enum class FaultMode { None, Http500, NotJson, Hang, Slow, Refuse, Endless, Drip, Cut, InsecureRedirect };

struct DevServerOptions {
    std::optional<int> httpPort = 8480;  // empty: no HTTP listener; 0: any free port
    std::optional<int> httpsPort = 8443; // empty: no HTTPS listener; 0: any free port
    std::string certFile;
    std::string keyFile;
    std::string remoteDataFile;
    std::string campaignsFile;
    std::string mediaDirectory;
    std::string webDirectory; // empty: no game page
    std::optional<uint32_t> fixedTimestamp;
    FaultMode fault = FaultMode::None;
    std::string faultPath;         // empty: every path
    std::optional<int> faultCount; // empty: every matching request
    double maxHangSeconds = 30.0;
    double slowDelaySeconds = 2.0;
    double dripBytesPerSecond = 1024; // the drip fault's rate
    bool quiet = false;

    bool httpsEnabled() const { return httpsPort.has_value() && !certFile.empty() && !keyFile.empty(); }

    // Fills the options from the command line, the served files defaulting to those under
    // `assets`: empty to go on, else the exit code (0 after --help or --version, 2 on a usage
    // error, already reported).
    std::optional<int> parse(int argc, const char* const* argv, const std::string& assets);
};

const char* faultName(FaultMode mode);

} // namespace devserver
