// Route groups of corvel-devserver. Each group installs its own paths on a server, so a new
// service adds one function here and one call in installAllRoutes().
#pragma once

#include "DevServerContext.h"

#include <httplib.h>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

// "/timestamp.php": the clock the game trusts instead of the device's.
void installTimestampRoutes(httplib::Server& server, DevServerContext& context);
// The remote-data document, read from a file on every request.
void installRemoteDataRoutes(httplib::Server& server, DevServerContext& context);
// The cross-promotion server: the campaign document, the report URLs, the campaigns' own
// tracking links and their media.
void installCrossPromoRoutes(httplib::Server& server, DevServerContext& context);
// "/devserver/requests": every request received so far.
void installRequestLogRoutes(httplib::Server& server, DevServerContext& context);
// "/echo": the request as the server saw it, for client tests.
void installEchoRoutes(httplib::Server& server, DevServerContext& context);
// The fault mode of this run, applied before routing, after the request has been logged.
void installFaults(httplib::Server& server, DevServerContext& context);
// Request log on stderr.
void installLogger(httplib::Server& server, DevServerContext& context);

// The game's browser page and its files (--web): one origin with the routes, so the page's
// requests to them need no cross-origin rules.
void installWebPage(httplib::Server& server, DevServerContext& context);
void installAllRoutes(httplib::Server& server, DevServerContext& context);

// An application/x-www-form-urlencoded body as ordered pairs (duplicates kept).
std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body);

} // namespace devserver
