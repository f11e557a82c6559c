// corvel-devserver --web: the game's page and the server's own routes from one origin, over
// HTTP and HTTPS, and nothing from outside the page's folder.
#include "tests/support/DevServerProcess.h"
#include "tests/support/Pump.h"

#include "platform/net/HttpClient.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using corvel::test::DevServerProcess;
using corvel::test::pumpUntilDone;

namespace {

// Serves a small page folder through the development server and fetches it with the game's HTTP
// client. The folder holds a page, a binary file and, one level above what is served, a text that
// must not come out; it is deleted with the object. The test runs one table of paths over HTTP and
// then HTTPS, mixing page files with the server's own time stamp route to show that both answer at
// the same origin.
struct PageFolder {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("corvel-web-" + std::to_string(getpid()));
    PageFolder() {
        std::filesystem::create_directories(root / "page");
        std::ofstream(root / "page" / "index.html") << "<!doctype html><title>page</title>";
        // The length is given because the text begins with a zero byte; without it the string
        // would end before its first character.
        std::ofstream(root / "page" / "corvel-yard.wasm", std::ios::binary) << std::string("\0asm", 4);
        std::ofstream(root / "secret.txt") << "not for the page";
    }
    ~PageFolder() { std::filesystem::remove_all(root); }
};

} // namespace

TEST(DevServerWebPage, PageAndRoutesShareTheOriginOverHttpAndHttps) {
    PageFolder folder;
    DevServerProcess server({{"--web", (folder.root / "page").string(), "--timestamp", "1700000000"}, true});
    platform::NetSettings settings;
    settings.caBundle = DevServerProcess::caBundle();
    platform::HttpClient client(settings);
    struct Case {
        std::string path;
        long status;
        std::string body;
    };
    const Case cases[] = {
        {"/", 200, "<!doctype html><title>page</title>"},
        {"/index.html", 200, "<!doctype html><title>page</title>"},
        {"/corvel-yard.wasm", 200, std::string("\0asm", 4)},
        {"/timestamp.php", 200, "1700000000"},
        {"/../secret.txt", 0, ""},
        {"/missing.js", 404, ""},
    };
    for (const bool https : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE((https ? "https " : "http ") + c.path);
            auto request = client.get(https ? server.httpsUrl(c.path) : server.httpUrl(c.path));
            pumpUntilDone(client, *request);
            // A status of 0 in the table is a marker and not an expected code. Any refusal will
            // do, as long as it is not 200 and the text from above the folder is absent.
            if (c.status == 0) {
                EXPECT_NE(request->status(), 200) << "served a file outside the page folder";
                EXPECT_EQ(request->text().find("not for the page"), std::string::npos);
                continue;
            }
            EXPECT_EQ(request->status(), c.status);
            // An empty body in the table means that the text is not compared, as for the 404
            // answer.
            if (!c.body.empty()) {
                EXPECT_EQ(request->text(), c.body);
            }
        }
}
