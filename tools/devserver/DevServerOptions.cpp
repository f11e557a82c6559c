// Flags and --help text of corvel-devserver.
#include "DevServerOptions.h"

#include "BuildVersion.h"
#include "platform/cli/CommandLine.h"

#include <vector>

namespace devserver {

namespace {

// Turns the command line of the devserver into a filled DevServerOptions. parse() first derives
// the default files from the assets folder, then registers flags bound to the members, and last
// runs the parser, which is when the given flags overwrite those defaults. The fault table is the
// one source of mode names: the check of --fault, its setter and faultName() all read it.
// addPort() gives both listener flags the same rule, a number or "off".
constexpr struct {
    FaultMode mode;
    const char* name;
} kFaults[] = {
    {FaultMode::None, "none"},        {FaultMode::Http500, "http500"},
    {FaultMode::NotJson, "not-json"}, {FaultMode::Hang, "hang"},
    {FaultMode::Slow, "slow"},        {FaultMode::Refuse, "refuse"},
    {FaultMode::Endless, "endless"},  {FaultMode::Drip, "drip"},
    {FaultMode::Cut, "cut"},          {FaultMode::InsecureRedirect, "insecure-redirect"},
};

// Printed as the footer of --help. Nothing ties this text to the handlers in Routes.cpp, so a
// change to a route or a fault mode there needs the same change here.
constexpr const char* kRoutes = R"(
Routes:
  GET  /timestamp.php                                current Unix time in seconds
  GET  /ad/android/kvp/corvel_yard/corvel_yard.json  the remote-data document (--remote-data)
  GET|POST /echo                                     the request as JSON (method, headers, body, form)
  POST /echo/redirect                                307 to /echo
  POST /api/v2/campaigns/placements                  the campaign document (--campaigns); "{{origin}}"
                                                     in it becomes this server's scheme://host:port
  POST /api/v2/track/impression, /api/v2/track/click report answers: {"success":true}
  GET  /campaign/impression/ID, /campaign/click/ID   the campaigns' own tracking links
  GET  /media/NAME                                   a file of the media folder (--media)
  GET  /devserver/requests                           every request received so far, as JSON

Fault modes:
  http500   every request answers 500
  not-json  every request answers 200 with an HTML body
  hang      requests get no answer for --max-hang seconds, then 504
  slow      requests are answered normally after --slow-delay seconds
  refuse    requests answer 200 with {"success": false}
  endless   requests answer 200 with a body that never ends (for --max-hang seconds at most)
  drip      media and time-stamp answers come at --drip-rate bytes a second (ranges honoured)
  cut       media and time-stamp answers stop after half their body (ranges honoured)
  insecure-redirect  HTTPS requests get a 307 to the same path over HTTP

On start it prints one line per listener on stdout, e.g.
  listening http 127.0.0.1:8480
  listening https 127.0.0.1:8443
and runs until SIGINT or SIGTERM.
)";

// A port from 0 to 65535, or "off" for no listener.
void addPort(CLI::App& app, const char* flag, std::optional<int>& port, const std::string& what) {
    // The callback keeps a reference to `port` and runs only while the command line is parsed, so
    // the optional must outlive that parse. CLI11 runs the check below first, so text it rejects
    // never reaches std::stoi.
    app.add_option_function<std::string>(
           flag,
           [&port](const std::string& text) {
               // "off" empties the optional, which means no listener at all; "0" stores 0, which
               // still opens one on a free port.
               if (text == "off")
                   port.reset();
               else
                   port = std::stoi(text);
           },
           what)
        ->type_name("N|off")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // A CLI11 validator reports success with an empty string and failure with the
                // message to show.
                if (text == "off") return {};
                const std::string error = platform::cli::inRange(0, 65535)(text);
                // The range message speaks of numbers only, so a failure such as 70000 also names
                // the other accepted word.
                return error.empty() ? error : error + " or \"off\"";
            },
            ""));
}

} // namespace

// Looks the mode up in kFaults, the reverse of what the --fault callback does.
const char* faultName(FaultMode mode) {
    for (const auto& entry : kFaults) {
        if (entry.mode == mode) return entry.name;
    }
    // Reached only by a value without a row in kFaults; every current FaultMode has one.
    return "?";
}

std::optional<int> DevServerOptions::parse(int argc, const char* const* argv, const std::string& assets) {
    // These defaults must be set before the parser runs, or they would overwrite what the flags
    // gave. With assets "/a" the first becomes "/a/devserver/corvel_yard.json".
    remoteDataFile = assets + "/devserver/corvel_yard.json";
    campaignsFile = assets + "/devserver/campaigns.json";
    mediaDirectory = assets + "/devserver/media";

    CLI::App app{"corvel-devserver: local stand-in for the game's servers, on 127.0.0.1 only.",
                 "corvel-devserver"};
    platform::cli::setUp(app, platform::cli::BuildVersion);
    app.footer(kRoutes);
    addPort(app, "--http-port", httpPort, "HTTP listener port (default 8480; 0 picks a free one)");
    addPort(app, "--https-port", httpsPort,
            "HTTPS listener port (default 8443; 0 picks a free one); needs a certificate");
    auto* cert = app.add_option("--cert", certFile, "server certificate chain (PEM)")->type_name("FILE");
    auto* key = app.add_option("--key", keyFile, "server private key (PEM)")->type_name("FILE");
    // Either flag alone is a usage error. Otherwise httpsEnabled(), which wants both files, would
    // quietly leave HTTPS off.
    cert->needs(key);
    key->needs(cert);
    // Writes the same two members as --cert and --key. The excludes() calls forbid mixing the
    // forms, so the result never depends on which callback ran last.
    app.add_option_function<std::string>(
           "--certs",
           [this](const std::string& dir) {
               certFile = dir + "/server.crt";
               keyFile = dir + "/server.key";
           },
           "shorthand for --cert DIR/server.crt --key DIR/server.key")
        ->type_name("DIR")
        ->excludes(cert)
        ->excludes(key);
    app.add_option("--remote-data", remoteDataFile,
                   "remote-data document to serve, read again on every request (default: "
                   "devserver/corvel_yard.json of the game's assets)")
        ->type_name("FILE");
    app.add_option("--campaigns", campaignsFile,
                   "campaign document to serve, read again on every request (default: "
                   "devserver/campaigns.json of the game's assets)")
        ->type_name("FILE");
    app.add_option("--media", mediaDirectory, "folder of the campaign media (default: devserver/media)")
        ->type_name("DIR");
    // Without the flag the folder stays empty, and installWebPage() then mounts nothing.
    app.add_option("--web", webDirectory,
                   "serve the game's browser page from this folder (build/web) at /, beside the routes")
        ->type_name("DIR");
    // The range is checked as uint32_t because its upper end, 4294967295, does not fit an int. An
    // explicit 0 is a real fixed time, distinct from the empty optional that selects the clock.
    app.add_option("--timestamp", fixedTimestamp, "answer /timestamp.php with N instead of the current time")
        ->type_name("N")
        ->check(platform::cli::inRange<uint32_t>(0, UINT32_MAX));
    // Collected from kFaults so that a new row there is at once accepted by the check and
    // understood by the callback.
    std::vector<std::string> faultNames;
    for (const auto& entry : kFaults)
        faultNames.push_back(entry.name);
    // An unknown name would match no row and leave `fault` as it was; the IsMember check is what
    // turns it into an error.
    app.add_option_function<std::string>(
           "--fault",
           [this](const std::string& name) {
               for (const auto& entry : kFaults)
                   if (name == entry.name) fault = entry.mode;
           },
           "how requests fail (default none; see Fault modes)")
        ->type_name("MODE")
        ->check(CLI::IsMember(faultNames));
    app.add_option(
           "--fault-path", faultPath,
           "apply the fault to this path only, or under it when it ends in \"/\" (default: every path)")
        ->type_name("PATH");
    app.add_option("--fault-count", faultCount, "apply the fault to the first N matching requests only")
        ->type_name("N")
        ->check(platform::cli::inRange(0, 1'000'000'000));
    app.add_option("--max-hang", maxHangSeconds, "bound of the hang fault (default 30)")
        ->type_name("SECONDS")
        ->check(platform::cli::inRange(0.0, 3600.0));
    app.add_option("--slow-delay", slowDelaySeconds, "delay of the slow fault (default 2)")
        ->type_name("SECONDS")
        ->check(platform::cli::inRange(0.0, 3600.0));
    // The lower bound of 1 matters: serveFaultyMedium() divides by this rate to work out its
    // waits.
    app.add_option("--drip-rate", dripBytesPerSecond, "bytes a second of the drip fault (default 1024)")
        ->type_name("BYTES")
        ->check(platform::cli::inRange(1.0, 1e9));
    app.add_flag("--quiet", quiet, "no request log on stderr");
    // The bound members and callbacks are filled in during this call, so no flag's value may be
    // read before it.
    return platform::cli::parse(app, argc, argv);
}

} // namespace devserver
