// The devserver's routes: time stamp, remote data, cross-promotion, echo, the request log
// and the fault modes.
#include "Routes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace devserver {

namespace {

// Answers the game's requests from local files and fixed replies, and spoils those answers on
// demand. A request first meets the pre-routing handler, which may answer with a fault; otherwise
// its route runs, where the time stamp and media can drip or be cut; last, the post-routing
// handler logs it and may replace the answer with a refusal. Each fault is taken from the shared
// budget by takeFault(), asked only after faultApplies() agrees, so requests on other paths use
// none of it. Handlers hold the context by reference, so it must outlive the server.
const char* kRemoteDataPath = "/ad/android/kvp/corvel_yard/corvel_yard.json";
const char* kRequestLogPath = "/devserver/requests";
const char* kReportAccepted = "{\"success\":true}";

// Returns nothing only when the file cannot be opened; an empty file gives an empty string. Binary
// mode keeps media bytes unchanged on every platform.
std::optional<std::string> readWholeFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Media names are plain file names of the media folder, never a path out of it.
bool isPlainFileName(const std::string& name) {
    // The leading-dot test turns away ".", ".." and hidden files; a dot further in, as in "a.png",
    // is fine.
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    for (char c : name) {
        // A list of allowed characters rather than forbidden ones: slashes, backslashes, spaces
        // and "%" all fail without being named.
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::string originOf(const httplib::Request& request) {
    std::string host = request.get_header_value("Host");
    if (host.empty()) host = "127.0.0.1";
    return std::string(request.ssl ? "https" : "http") + "://" + host;
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty match is found everywhere and the loop would
// not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Decodes form encoding, where "+" is a space: "a%2Bb+c" becomes "a+b c", since 2 * 16 + 11 = 43
// is the code of "+". A "%" without two hex digits after it, as in "%4" or "%zz", stays as it is.
std::string percentDecode(const std::string& text) {
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Only tests mode and path and spends nothing, so callers ask this before takeFault(). With
// "/media/" a request for /media/a.png matches; with "/media" only that exact path does.
bool faultApplies(const DevServerContext& context, const httplib::Request& request) {
    const DevServerOptions& options = context.options();
    // A fault path ending in "/" names every path under it.
    const std::string& path = options.faultPath;
    return options.fault != FaultMode::None &&
           (path.empty() || path == request.path || (path.ends_with('/') && request.path.starts_with(path)));
}

// The first byte a "Range: bytes=N-" header asks for; 0 without one (other forms are not used
// by our clients and get the whole body).
size_t rangeStart(const httplib::Request& request, size_t size) {
    const std::string range = request.get_header_value("Range");
    size_t start = 0;
    // For a body of 500 bytes "bytes=100-" gives 100, while "bytes=0-99" and "bytes=500-" both
    // give 0. An empty body gives 0 as well, because no start is below its size.
    if (range.starts_with("bytes=") && range.ends_with("-") &&
        std::sscanf(range.c_str(), "bytes=%zu-", &start) == 1 && start < size)
        return start;
    return 0;
}

// A medium answered by a fault: at `bytesPerSecond` (a drip), or stopping after half the
// body (a cut). Ranges are honoured, so a client can resume either.
void serveFaultyMedium(DevServerContext& context, const httplib::Request& request,
                       httplib::Response& response, std::string bytes, const char* type) {
    // Callers come here for a drip or a cut only, so anything but a drip is treated as a cut.
    const bool drip = context.options().fault == FaultMode::Drip;
    const size_t start = rangeStart(request, bytes.size());
    // A cut of 1000 bytes stops before byte 500, also when resumed at 200. From the middle on,
    // half the size would leave nothing to send, so start + 1 grants one byte: a resume at 500
    // ends at 501, and every retry still makes progress.
    const size_t end = drip ? bytes.size() : std::max(start + 1, bytes.size() / 2);
    if (start > 0) {
        // Content-Range names the last byte of the medium even for a cut, which promises
        // everything and then breaks off.
        response.status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(start) + "-" +
                                                 std::to_string(bytes.size() - 1) + "/" +
                                                 std::to_string(bytes.size()));
    }
    response.set_header("Accept-Ranges", "bytes");
    // httplib calls the provider after this function has returned, so the bytes need an owner that
    // lives in the lambda; the shared pointer also keeps copies of the lambda cheap.
    auto body = std::make_shared<std::string>(std::move(bytes));
    const double rate = context.options().dripBytesPerSecond;
    // The announced length is the whole remainder, for a cut too. That is how the client can tell
    // that the body it got is too short.
    response.set_content_provider(
        body->size() - start, type,
        [&context, body, start, end, drip, rate](size_t offset, size_t length, httplib::DataSink& sink) {
            const size_t at = start + offset;
            if (at >= end) return false; // the cut: the connection closes mid-body
            // A drip sends a tenth of a second's worth, then waits that long.
            size_t piece = std::min({length, end - at, size_t(64) << 10});
            if (drip) {
                // At 1024 bytes a second a piece is 102 bytes and the wait about 0.1 seconds. At 1
                // byte a second the tenth rounds down to 0 and is raised to 1, followed by a wait
                // of a full second.
                piece = std::min(piece, std::max<size_t>(1, static_cast<size_t>(rate / 10)));
                // The wait comes before the write, so even the first bytes are late. A stop
                // request cuts it short and ends the transfer.
                if (!context.sleepFor(static_cast<double>(piece) / rate)) return false;
            }
            return sink.write(body->data() + at, piece);
        });
}

} // namespace

// Splits first and decodes afterwards, so an encoded "%26" or "%3D" stays part of its field. Order
// and repeated names are kept. "a=1&&b" gives a with "1" and b with an empty value.
std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    // The start may equal the size, for an empty body or after a trailing "&"; that last part is
    // empty and skipped, and the next start lies past the end.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string part = body.substr(start, end - start);
        if (!part.empty()) {
            // Only the first "=" separates, so "k=a=b" has the value "a=b".
            size_t eq = part.find('=');
            if (eq == std::string::npos) {
                fields.emplace_back(percentDecode(part), "");
            } else {
                fields.emplace_back(percentDecode(part.substr(0, eq)), percentDecode(part.substr(eq + 1)));
            }
        }
        start = end + 1;
    }
    return fields;
}

void installTimestampRoutes(httplib::Server& server, DevServerContext& context) {
    server.Get("/timestamp.php", [&context](const httplib::Request& request, httplib::Response& response) {
        const auto& fixed = context.options().fixedTimestamp;
        auto now = fixed ? static_cast<long long>(*fixed) : static_cast<long long>(std::time(nullptr));
        // A time cut short still starts like a number: a client must not take it for the time.
        const FaultMode fault = context.options().fault;
        // The mode is tested first because the other faults were already charged before routing; a
        // slow request would otherwise count twice. A cut turns a ten-digit time into its first
        // five digits.
        if ((fault == FaultMode::Drip || fault == FaultMode::Cut) && faultApplies(context, request) &&
            context.takeFault()) {
            serveFaultyMedium(context, request, response, std::to_string(now), "text/plain");
            return;
        }
        response.set_content(std::to_string(now), "text/plain");
    });
}

void installRemoteDataRoutes(httplib::Server& server, DevServerContext& context) {
    server.Get(kRemoteDataPath, [&context](const httplib::Request&, httplib::Response& response) {
        const std::string& file = context.options().remoteDataFile;
        std::optional<std::string> text = readWholeFile(file);
        if (!text) {
            // Printed even with --quiet, which silences the request log only.
            std::fprintf(stderr, "devserver: cannot read remote-data file %s\n", file.c_str());
            response.status = 404;
            response.set_content("remote-data document not found\n", "text/plain");
            return;
        }
        response.set_content(*text, "application/json");
    });
}

void installCrossPromoRoutes(httplib::Server& server, DevServerContext& context) {
    server.Post("/api/v2/campaigns/placements", [&context](const httplib::Request& request,
                                                           httplib::Response& response) {
        const std::string& file = context.options().campaignsFile;
        std::optional<std::string> text = readWholeFile(file);
        if (!text) {
            std::fprintf(stderr, "devserver: cannot read campaign file %s\n", file.c_str());
            response.status = 404;
            response.set_content("campaign document not found\n", "text/plain");
            return;
        }
        // Filled in per request, since the origin depends on the scheme and host this client used.
        response.set_content(replaceAll(*text, "{{origin}}", originOf(request)), "application/json");
    });
    // The report itself is not examined. Its form fields reach the request log through the
    // post-routing handler, where a test can check them.
    auto accept = [](const httplib::Request&, httplib::Response& response) {
        response.set_content(kReportAccepted, "application/json");
    };
    server.Post("/api/v2/track/impression", accept);
    server.Post("/api/v2/track/click", accept);
    auto link = [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    };
    // The pattern wants exactly one non-empty segment as ID, so a further slash does not match.
    server.Get(R"(/campaign/impression/[^/]+)", link);
    server.Get(R"(/campaign/click/[^/]+)", link);
    server.Get(R"(/media/([^/]+))", [&context](const httplib::Request& request, httplib::Response& response) {
        std::string name = request.matches[1];
        std::optional<std::string> bytes;
        // A name that is refused never touches the disk and ends in the same 404 as a missing
        // file.
        if (isPlainFileName(name)) bytes = readWholeFile(context.options().mediaDirectory + "/" + name);
        if (!bytes) {
            response.status = 404;
            response.set_content("no such medium\n", "text/plain");
            return;
        }
        // The suffixes are case-sensitive: "a.PNG" is sent as application/octet-stream.
        const char* type = name.ends_with(".png")   ? "image/png"
                           : name.ends_with(".jpg") ? "image/jpeg"
                           : name.ends_with(".mp4") ? "video/mp4"
                                                    : "application/octet-stream";
        // Checked after the 404 above, so a request for a missing medium does not use up a fault.
        const FaultMode fault = context.options().fault;
        if ((fault == FaultMode::Drip || fault == FaultMode::Cut) && faultApplies(context, request) &&
            context.takeFault()) {
            serveFaultyMedium(context, request, response, std::move(*bytes), type);
            return;
        }
        response.set_content(*bytes, type);
    });
}

void installRequestLogRoutes(httplib::Server& server, DevServerContext& context) {
    server.Get(kRequestLogPath, [&context](const httplib::Request&, httplib::Response& response) {
        // entries() hands back a copy, so formatting it does not hold up threads that are
        // recording.
        response.set_content(context.requests().entries().dump(2), "application/json");
    });
}

void installEchoRoutes(httplib::Server& server, DevServerContext&) {
    auto echo = [](const httplib::Request& request, httplib::Response& response) {
        nlohmann::json headers = nlohmann::json::object();
        for (const auto& [name, value] : request.headers) {
            // httplib adds its own bookkeeping headers; only what came over the wire is echoed.
            if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
                name == "LOCAL_PORT")
                continue;
            // A JSON object holds one value per name, so the last of several equal headers is the
            // one shown.
            headers[name] = value;
        }
        nlohmann::json form = nlohmann::json::array();
        if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
            for (const auto& [name, value] : decodeForm(request.body))
                form.push_back({name, value});
        }
        // bodySize counts the raw bytes received. It can differ from the length of "body" once
        // invalid UTF-8 has been replaced.
        nlohmann::json answer = {
            {"method", request.method},
            {"path", request.path},
            {"headers", headers},
            {"body", request.body},
            {"bodySize", request.body.size()},
            {"form", form},
        };
        // The body may hold bytes that are not UTF-8; with the default error handler dump() would
        // throw on them instead of answering.
        response.set_content(answer.dump(2, ' ', false, nlohmann::json::error_handler_t::replace),
                             "application/json");
    };
    server.Get("/echo", echo);
    server.Post("/echo", echo);
    // 307 keeps the method and the body: the client must send the body a second time.
    server.Post("/echo/redirect", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/echo", 307);
    });
}

void installFaults(httplib::Server& server, DevServerContext& context) {
    using Outcome = httplib::Server::HandlerResponse;
    // httplib keeps a single pre-routing handler, and setting another replaces it, so all faults
    // given before routing share this one. Handled ends the request here; Unhandled lets its route
    // run.
    server.set_pre_routing_handler([&context](const httplib::Request& request, httplib::Response& response) {
        // A refusal is an answer of the route itself, given after routing (below).
        // So are a drip and a cut, of the media and time-stamp routes.
        const FaultMode mode = context.options().fault;
        // Leaves before takeFault(), because these three modes charge the budget where they are
        // applied.
        if (mode == FaultMode::Refuse || mode == FaultMode::Drip || mode == FaultMode::Cut)
            return Outcome::Unhandled;
        if (!faultApplies(context, request) || !context.takeFault()) return Outcome::Unhandled;
        const DevServerOptions& options = context.options();
        switch (options.fault) {
        case FaultMode::Http500:
            response.status = 500;
            response.set_content("internal server error (devserver fault mode)\n", "text/plain");
            return Outcome::Handled;
        case FaultMode::NotJson:
            response.status = 200;
            response.set_content("<html><body>Down for maintenance</body></html>\n", "text/html");
            return Outcome::Handled;
        // The wait occupies one of httplib's worker threads. requestStop() ends it early, so a
        // hanging client does not hold up shutdown for the whole bound.
        case FaultMode::Hang:
            // No answer while the client waits; the bound keeps every run finite.
            context.sleepFor(options.maxHangSeconds);
            response.status = 504;
            response.set_content("gave up hanging\n", "text/plain");
            return Outcome::Handled;
        case FaultMode::Slow:
            // Whether the delay ran out or was cut short makes no difference: the route answers
            // either way.
            context.sleepFor(options.slowDelaySeconds);
            return Outcome::Unhandled;
        // A chunked answer announces no length, so the client cannot foresee the end. The deadline
        // is copied into the provider, which runs after this handler has returned.
        case FaultMode::Endless: {
            // Filler for as long as the client reads, within the hang bound.
            const auto until =
                std::chrono::steady_clock::now() +
                std::chrono::milliseconds(static_cast<long long>(options.maxHangSeconds * 1000));
            response.status = 200;
            response.set_chunked_content_provider(
                "application/json", [&context, until](size_t, httplib::DataSink& sink) {
                    // One buffer of 65536 spaces shared by all endless answers. JSON allows
                    // whitespace before a value, so a streaming parser finds neither a value nor
                    // an error.
                    static const std::string filler(64 << 10, ' ');
                    // done() closes the chunked body properly, so a client that waits this long
                    // gets a complete answer of spaces, not a broken connection. The test runs
                    // between writes.
                    if (context.stopping() || std::chrono::steady_clock::now() > until) {
                        sink.done();
                        return true;
                    }
                    return sink.write(filler.data(), filler.size());
                });
            return Outcome::Handled;
        }
        case FaultMode::InsecureRedirect:
            // A plain HTTP request must pass, or the client following the redirect would be sent
            // to the same address again. Without an HTTP listener there is nowhere to point.
            if (!request.ssl || context.httpPort() == 0) return Outcome::Unhandled;
            // `target` still has the query string, which `path` lacks: /echo?x=1 stays /echo?x=1.
            response.set_redirect("http://127.0.0.1:" + std::to_string(context.httpPort()) + request.target,
                                  307);
            return Outcome::Handled;
        case FaultMode::Drip:
        case FaultMode::Cut:
        case FaultMode::Refuse:
        case FaultMode::None:
            break;
        }
        return Outcome::Unhandled;
    });
    // Runs before every answer is written, once the body has been read for the routes: the
    // request log sees the forms, and tests read it back without racing the answer. (Requests
    // answered by a fault before routing are logged without their bodies.)
    server.set_post_routing_handler([&context](const httplib::Request& request, httplib::Response& response) {
        // Reading the log is not recorded, so a test that polls it neither changes the entries nor
        // pushes out old ones.
        if (request.path != kRequestLogPath) context.requests().record(request);
        // Recorded first, so a refused request still shows up in the log. Without --fault-path the
        // refusal covers the log's own route too.
        if (context.options().fault == FaultMode::Refuse && faultApplies(context, request) &&
            context.takeFault()) {
            const std::string refusal = "{\"success\": false}";
            // Overrides whatever the route said, so even a 404 turns into a 200 with the refusal.
            response.status = 200;
            response.set_content(refusal, "application/json");
            // The route's answer already set its length.
            response.headers.erase("Content-Length");
            // set_header() adds rather than replaces, hence the erase above: two lengths, such as
            // 16 for an accepted report and 18 for the refusal, would contradict each other.
            response.set_header("Content-Length", std::to_string(refusal.size()));
        }
    });
}

void installLogger(httplib::Server& server, DevServerContext& context) {
    if (context.options().quiet) return;
    // Captures nothing from the context; `quiet` is read once, when the logger is installed.
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::fprintf(stderr, "devserver: %s %s -> %d\n", request.method.c_str(), request.path.c_str(),
                     response.status);
    });
}

void installWebPage(httplib::Server& server, DevServerContext& context) {
    const std::string& folder = context.options().webDirectory;
    if (folder.empty()) return;
    // Browsers compile WebAssembly while it streams in only when it arrives as application/wasm.
    server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    server.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    // Fails when the folder does not exist; the server then goes on without a page. httplib looks
    // in mounted folders before its GET routes, so a file at the path of a route hides that route.
    if (!server.set_mount_point("/", folder))
        std::fprintf(stderr, "devserver: no page folder %s\n", folder.c_str());
}

// Call this before the server starts listening. The route patterns do not overlap, so the order
// among the route installers does not matter.
void installAllRoutes(httplib::Server& server, DevServerContext& context) {
    installTimestampRoutes(server, context);
    installRemoteDataRoutes(server, context);
    installCrossPromoRoutes(server, context);
    installRequestLogRoutes(server, context);
    installEchoRoutes(server, context);
    installFaults(server, context);
    installLogger(server, context);
    installWebPage(server, context);
}

} // namespace devserver
