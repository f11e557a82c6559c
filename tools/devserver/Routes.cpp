// The devserver's routes: time stamp, remote data, echo, and the fault modes.
#include "Routes.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace devserver {

namespace {

const char* kRemoteDataPath = "/ad/android/kvp/corvel_yard/corvel_yard.json";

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
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "devserver: cannot read remote-data file %s\n", file.c_str());
            response.status = 404;
            response.set_content("remote-data document not found\n", "text/plain");
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        response.set_content(text.str(), "application/json");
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
        if (!faultApplies(context, request)) return Outcome::Unhandled;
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
        case FaultMode::None:
            break;
        }
        return Outcome::Unhandled;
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
    installEchoRoutes(server, context);
    installFaults(server, context);
    installLogger(server, context);
}

} // namespace devserver
