// Flag parsing and --help text of corvel-devserver.
#include "DevServerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace devserver {

namespace {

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

template <typename T> bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parsePort(const std::string& text, std::optional<int>& out) {
    if (text == "off") {
        out.reset();
        return true;
    }
    int port = 0;
    if (!parseNumber(text, port) || port < 0 || port > 65535) return false;
    out = port;
    return true;
}

bool parseSeconds(const std::string& text, double& out) {
    double value = 0;
    if (!parseNumber(text, value) || !std::isfinite(value) || value < 0 || value > 3600) return false;
    out = value;
    return true;
}

} // namespace

const char* faultName(FaultMode mode) {
    for (const auto& entry : kFaults) {
        if (entry.mode == mode) return entry.name;
    }
    return "?";
}

std::string DevServerOptions::helpText() {
    return R"(corvel-devserver: local stand-in for the game's servers, on 127.0.0.1 only.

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

Flags:
  --http-port N|off     HTTP listener port (default 8480; 0 picks a free one)
  --https-port N|off    HTTPS listener port (default 8443; 0 picks a free one); needs a certificate
  --cert FILE           server certificate chain (PEM)
  --key FILE            server private key (PEM)
  --certs DIR           shorthand for --cert DIR/server.crt --key DIR/server.key
  --remote-data FILE    remote-data document to serve, read again on every request
                        (default: assets/devserver/corvel_yard.json of the source tree)
  --campaigns FILE      campaign document to serve, read again on every request
                        (default: assets/devserver/campaigns.json of the source tree)
  --media DIR           folder of the campaign media (default: assets/devserver/media)
  --timestamp N         answer /timestamp.php with N instead of the current time
  --fault MODE          none | http500 | not-json | hang | slow | refuse | endless | drip | cut |
                        insecure-redirect (default none)
                          http500   every request answers 500
                          not-json  every request answers 200 with an HTML body
                          hang      requests get no answer for --max-hang seconds, then 504
                          slow      requests are answered normally after --slow-delay seconds
                          refuse    requests answer 200 with {"success": false}
                          endless   requests answer 200 with a body that never ends (for
                                    --max-hang seconds at most)
                          drip      media and time-stamp answers come at --drip-rate bytes a
                                    second (ranges honoured)
                          cut       media and time-stamp answers stop after half their body
                                    (ranges honoured)
                          insecure-redirect  HTTPS requests get a 307 to the same path over HTTP
  --fault-path PATH     apply the fault to this path only, or under it when it ends in "/"
                        (default: every path)
  --fault-count N       apply the fault to the first N matching requests only
  --max-hang SECONDS    bound of the hang fault (default 30)
  --slow-delay SECONDS  delay of the slow fault (default 2)
  --drip-rate BYTES     bytes a second of the drip fault (default 1024)
  --quiet               no request log on stderr
  --help                this text

On start it prints one line per listener on stdout, e.g.
  listening http 127.0.0.1:8480
  listening https 127.0.0.1:8443
and runs until SIGINT or SIGTERM.
)";
}

bool DevServerOptions::parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            showHelp = true;
        } else if (flag == "--quiet") {
            quiet = true;
        } else if (flag == "--http-port" || flag == "--https-port") {
            if (!value(text)) return false;
            if (!parsePort(text, flag == "--http-port" ? httpPort : httpsPort)) {
                error = flag + ": expected a port from 0 to 65535 or \"off\", got \"" + text + "\"";
                return false;
            }
        } else if (flag == "--cert") {
            if (!value(certFile)) return false;
        } else if (flag == "--key") {
            if (!value(keyFile)) return false;
        } else if (flag == "--certs") {
            if (!value(text)) return false;
            certFile = text + "/server.crt";
            keyFile = text + "/server.key";
        } else if (flag == "--remote-data") {
            if (!value(remoteDataFile)) return false;
        } else if (flag == "--campaigns") {
            if (!value(campaignsFile)) return false;
        } else if (flag == "--media") {
            if (!value(mediaDirectory)) return false;
        } else if (flag == "--fault-count") {
            int count = 0;
            if (!value(text)) return false;
            if (!parseNumber(text, count) || count < 0) {
                error = "--fault-count: expected a count of 0 or more, got \"" + text + "\"";
                return false;
            }
            faultCount = count;
        } else if (flag == "--timestamp") {
            uint32_t stamp = 0;
            if (!value(text)) return false;
            if (!parseNumber(text, stamp)) {
                error = "--timestamp: expected an unsigned 32-bit number, got \"" + text + "\"";
                return false;
            }
            fixedTimestamp = stamp;
        } else if (flag == "--fault") {
            if (!value(text)) return false;
            bool known = false;
            for (const auto& entry : kFaults) {
                if (text == entry.name) {
                    fault = entry.mode;
                    known = true;
                }
            }
            if (!known) {
                error = "--fault: unknown mode \"" + text + "\"";
                return false;
            }
        } else if (flag == "--fault-path") {
            if (!value(faultPath)) return false;
        } else if (flag == "--max-hang" || flag == "--slow-delay") {
            if (!value(text)) return false;
            if (!parseSeconds(text, flag == "--max-hang" ? maxHangSeconds : slowDelaySeconds)) {
                error = flag + ": expected seconds from 0 to 3600, got \"" + text + "\"";
                return false;
            }
        } else if (flag == "--drip-rate") {
            if (!value(text)) return false;
            char* end = nullptr;
            dripBytesPerSecond = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !(dripBytesPerSecond >= 1)) {
                error = "--drip-rate: expected bytes a second of 1 or more, got \"" + text + "\"";
                return false;
            }
        } else {
            error = "unknown flag \"" + flag + "\" (see --help)";
            return false;
        }
    }
    if (certFile.empty() != keyFile.empty()) {
        error = "--cert and --key go together";
        return false;
    }
    return true;
}

} // namespace devserver
