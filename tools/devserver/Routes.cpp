// The devserver's routes: time stamp, remote data, cross-promotion, echo, the request log
// and the fault modes.
#include "Routes.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace devserver {

namespace {

const char* kRemoteDataPath = "/ad/android/kvp/corvel_yard/corvel_yard.json";
const char* kRequestLogPath = "/devserver/requests";
const char* kReportAccepted = "{\"success\":true}";

std::optional<std::string> readWholeFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Media names are plain file names of the media folder, never a path out of it.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    for (char c : name) {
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

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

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
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool faultApplies(const DevServerContext& context, const httplib::Request& request) {
    const DevServerOptions& options = context.options();
    return options.fault != FaultMode::None &&
           (options.faultPath.empty() || options.faultPath == request.path);
}

} // namespace

std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string part = body.substr(start, end - start);
        if (!part.empty()) {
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
    server.Get("/timestamp.php", [&context](const httplib::Request&, httplib::Response& response) {
        const auto& fixed = context.options().fixedTimestamp;
        auto now = fixed ? static_cast<long long>(*fixed) : static_cast<long long>(std::time(nullptr));
        response.set_content(std::to_string(now), "text/plain");
    });
}

void installRemoteDataRoutes(httplib::Server& server, DevServerContext& context) {
    server.Get(kRemoteDataPath, [&context](const httplib::Request&, httplib::Response& response) {
        const std::string& file = context.options().remoteDataFile;
        std::optional<std::string> text = readWholeFile(file);
        if (!text) {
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
        response.set_content(replaceAll(*text, "{{origin}}", originOf(request)), "application/json");
    });
    auto accept = [](const httplib::Request&, httplib::Response& response) {
        response.set_content(kReportAccepted, "application/json");
    };
    server.Post("/api/v2/track/impression", accept);
    server.Post("/api/v2/track/click", accept);
    auto link = [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    };
    server.Get(R"(/campaign/impression/[^/]+)", link);
    server.Get(R"(/campaign/click/[^/]+)", link);
    server.Get(R"(/media/([^/]+))", [&context](const httplib::Request& request, httplib::Response& response) {
        std::string name = request.matches[1];
        std::optional<std::string> bytes;
        if (isPlainFileName(name)) bytes = readWholeFile(context.options().mediaDirectory + "/" + name);
        if (!bytes) {
            response.status = 404;
            response.set_content("no such medium\n", "text/plain");
            return;
        }
        const char* type = name.ends_with(".png")   ? "image/png"
                           : name.ends_with(".jpg") ? "image/jpeg"
                           : name.ends_with(".mp4") ? "video/mp4"
                                                    : "application/octet-stream";
        response.set_content(*bytes, type);
    });
}

void installRequestLogRoutes(httplib::Server& server, DevServerContext& context) {
    server.Get(kRequestLogPath, [&context](const httplib::Request&, httplib::Response& response) {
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
            headers[name] = value;
        }
        nlohmann::json form = nlohmann::json::array();
        if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
            for (const auto& [name, value] : decodeForm(request.body))
                form.push_back({name, value});
        }
        nlohmann::json answer = {
            {"method", request.method},
            {"path", request.path},
            {"headers", headers},
            {"body", request.body},
            {"bodySize", request.body.size()},
            {"form", form},
        };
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
    server.set_pre_routing_handler([&context](const httplib::Request& request, httplib::Response& response) {
        // A refusal is an answer of the route itself, given after routing (below).
        if (context.options().fault == FaultMode::Refuse) return Outcome::Unhandled;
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
        case FaultMode::Hang:
            // No answer while the client waits; the bound keeps every run finite.
            context.sleepFor(options.maxHangSeconds);
            response.status = 504;
            response.set_content("gave up hanging\n", "text/plain");
            return Outcome::Handled;
        case FaultMode::Slow:
            context.sleepFor(options.slowDelaySeconds);
            return Outcome::Unhandled;
        case FaultMode::Cut:
            // A body that ends early: its start still reads as a number.
            response.status = 200;
            response.set_content_provider(64, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("17", 2);
                return false;
            });
            return Outcome::Handled;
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
        if (request.path != kRequestLogPath) context.requests().record(request);
        if (context.options().fault == FaultMode::Refuse && faultApplies(context, request) &&
            context.takeFault()) {
            const std::string refusal = "{\"success\": false}";
            response.status = 200;
            response.set_content(refusal, "application/json");
            // The route's answer already set its length.
            response.headers.erase("Content-Length");
            response.set_header("Content-Length", std::to_string(refusal.size()));
        }
    });
}

void installLogger(httplib::Server& server, DevServerContext& context) {
    if (context.options().quiet) return;
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::fprintf(stderr, "devserver: %s %s -> %d\n", request.method.c_str(), request.path.c_str(),
                     response.status);
    });
}

void installAllRoutes(httplib::Server& server, DevServerContext& context) {
    installTimestampRoutes(server, context);
    installRemoteDataRoutes(server, context);
    installCrossPromoRoutes(server, context);
    installRequestLogRoutes(server, context);
    installEchoRoutes(server, context);
    installFaults(server, context);
    installLogger(server, context);
}

} // namespace devserver
