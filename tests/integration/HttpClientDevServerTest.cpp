// HttpClient against corvel-devserver on loopback: real HTTP and HTTPS, forms, error
// statuses, time-outs, refused certificates, cancellation and shutdown.
#include "tests/support/DevServerProcess.h"
#include "tests/support/Pump.h"

#include "platform/net/HttpClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

using corvel::test::DevServerProcess;
using corvel::test::pumpUntil;
using corvel::test::pumpUntilDone;
using platform::HttpClient;
using platform::HttpRequest;

namespace {

// Drives the HTTP client against a local development server, from plain fetches to faults the
// server produces on request. A request makes progress only while the test calls the client's
// wait() and update(), mostly through the pump helpers, and completion is reported from inside
// update(). That is why a callback can be attached after the request was started. Several tests
// write their own loop instead, to look between the two calls, to stop half way or to let the
// client disappear. A request's handle stays readable after it ended, even once the client is
// gone.
const char* kRemoteDataPath = "/ad/android/kvp/corvel_yard/corvel_yard.json";

// The time-out is a parameter so that the hanging-server test can use a short one, while the
// others keep 5 seconds.
platform::NetSettings trustingDevCa(double timeoutSeconds = 5.0) {
    platform::NetSettings settings;
    settings.caBundle = DevServerProcess::caBundle();
    settings.requestTimeoutSeconds = timeoutSeconds;
    return settings;
}

// Creates the file at once, even for empty content, and leaves its removal to the caller. The
// process id in the name keeps test processes that run side by side apart.
std::string tempFile(const std::string& name, const std::string& content) {
    auto path =
        std::filesystem::temp_directory_path() / ("corvel-net-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

} // namespace

TEST(HttpClientDevServer, GetDeliversBodyAndCallbackOnlyInsideUpdate) {
    // The accented letter takes two bytes in UTF-8, so the size check below counts bytes and not
    // characters.
    const std::string document = "{\"json_info\": {\"json_id\": \"t\u00e9st\"}, \"ratebox\": {}}\n";
    const std::string file = tempFile("remote.json", document);
    DevServerProcess server({{"--remote-data", file}, false});
    HttpClient client(trustingDevCa());

    auto request = client.get(server.httpUrl(kRemoteDataPath));
    int calls = 0;
    bool insideUpdate = false, calledOutsideUpdate = false;
    // The flag insideUpdate is raised only around update(), so a call from get(), wait() or
    // elsewhere would be recorded as outside.
    request->onComplete = [&](HttpRequest& done) {
        ++calls;
        calledOutsideUpdate |= !insideUpdate;
        EXPECT_EQ(&done, request.get());
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        // Waiting may let data arrive but must not finish the request; the check that follows
        // would catch it.
        client.wait(10);
        EXPECT_FALSE(request->isDone()) << "completed outside update()";
        insideUpdate = true;
        client.update();
        insideUpdate = false;
    }
    std::filesystem::remove(file);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), document);
    EXPECT_EQ(request->body().size(), document.size());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(calledOutsideUpdate);
    // A finished request has left the client, though the test still holds its handle.
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(HttpClientDevServer, HttpsGetWithTheTrustedCa) {
    DevServerProcess server({{"--timestamp", "1700000000"}});
    HttpClient client(trustingDevCa());
    auto request = client.get(server.httpsUrl("/timestamp.php"));
    ASSERT_TRUE(pumpUntilDone(client, *request));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), "1700000000");
}

TEST(HttpClientDevServer, PostFormIsEchoedInOrderWithLengthOrChunks) {
    DevServerProcess server({});
    HttpClient client(trustingDevCa());
    // Chosen to break a careless encoder: bytes beyond ASCII, an empty value, separators inside a
    // name, plus and percent signs inside a value, and appId twice, which a map would merge and
    // which makes the order matter.
    const HttpClient::FormFields fields = {
        {"udid", "3f2a-\xC3\xA9"}, {"appId", "42"}, {"device", "phone"},     {"lang", "en"},
        {"country", "FR"},         {"empty", ""},   {"a b&c=d", "1+1 = 2%"}, {"appId", "dup"},
    };
    for (bool https : {false, true}) {
        for (bool chunked : {false, true}) {
            SCOPED_TRACE(std::string(https ? "https" : "http") + (chunked ? " chunked" : " with length"));
            auto request = client.postForm((https ? server.httpsUrl("/echo") : server.httpUrl("/echo")),
                                           fields, chunked);
            ASSERT_TRUE(pumpUntilDone(client, *request));
            ASSERT_TRUE(request->succeeded()) << request->error();
            auto echo = nlohmann::json::parse(request->text());
            EXPECT_EQ(echo["method"], "POST");
            EXPECT_EQ(echo["headers"]["Content-Type"], "application/x-www-form-urlencoded");
            // This side uses the client's own encoder, so it only shows that the bytes arrived
            // unchanged. The decoded fields below are the independent check of the encoding.
            EXPECT_EQ(echo["body"], HttpClient::encodeForm(fields));
            // An ASSERT, because the loop below indexes the echoed form by the number of fields
            // sent.
            ASSERT_EQ(echo["form"].size(), fields.size());
            for (size_t i = 0; i < fields.size(); ++i) {
                EXPECT_EQ(echo["form"][i][0], fields[i].first);
                EXPECT_EQ(echo["form"][i][1], fields[i].second);
            }
            const auto& headers = echo["headers"];
            // HTTP/1.1 frames a body either by chunks or by its length, so the presence of one
            // header goes with the absence of the other.
            if (chunked) {
                EXPECT_EQ(headers.value("Transfer-Encoding", ""), "chunked");
                EXPECT_FALSE(headers.contains("Content-Length"));
            } else {
                // Compared with the size the server counted, not with a length computed on this
                // side.
                EXPECT_EQ(headers.value("Content-Length", ""),
                          std::to_string(echo["bodySize"].get<size_t>()));
                EXPECT_FALSE(headers.contains("Transfer-Encoding"));
            }
        }
    }
}

TEST(HttpClientDevServer, PostBodySurvivesARedirect) {
    DevServerProcess server({{}, false});
    HttpClient client(trustingDevCa());
    const HttpClient::FormFields fields = {{"placementId", "7"}, {"udid", "u"}};
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with length");
        // Following the redirect means sending the form a second time, and HTTP clients commonly
        // turn a redirected POST into a GET. The echoed path shows that the redirect was followed,
        // the method and body that nothing was lost.
        auto request = client.postForm(server.httpUrl("/echo/redirect"), fields, chunked);
        ASSERT_TRUE(pumpUntilDone(client, *request));
        ASSERT_TRUE(request->succeeded()) << request->error();
        auto echo = nlohmann::json::parse(request->text());
        EXPECT_EQ(echo["path"], "/echo");
        EXPECT_EQ(echo["method"], "POST");
        EXPECT_EQ(echo["body"], HttpClient::encodeForm(fields));
    }
}

// Every request of the game keeps HTTPS through its redirects; plain HTTP is left alone.
TEST(HttpClientDevServer, AnHttpsRequestIsNeverRedirectedToHttp) {
    // With this fault the server answers an HTTPS request for /echo with a redirect to plain HTTP.
    DevServerProcess server({{"--fault", "insecure-redirect", "--fault-path", "/echo"}, true});
    HttpClient client(trustingDevCa());
    for (bool post : {false, true}) {
        SCOPED_TRACE(post ? "POST" : "GET");
        auto request = post ? client.postForm(server.httpsUrl("/echo"), {{"udid", "secret"}})
                            : client.get(server.httpsUrl("/echo"));
        ASSERT_TRUE(pumpUntilDone(client, *request));
        EXPECT_FALSE(request->succeeded());
        // The dedicated error text tells this refusal apart from a connection that failed for
        // another reason.
        EXPECT_EQ(request->error(), platform::TransferRules::InsecureRedirectError);
    }
    // The counterpart: the same server and path over HTTP still succeed.
    auto plain = client.get(server.httpUrl("/echo"));
    ASSERT_TRUE(pumpUntilDone(client, *plain));
    EXPECT_TRUE(plain->succeeded()) << "the fault redirects HTTPS only";
}

// A download streams into its file, resumes a cut one with a range request, and writes no
// byte of an error page.
TEST(HttpClientDevServer, DownloadsResumeIntoTheirFile) {
    const std::string media = std::string(CORVEL_SOURCE_DIR) + "/assets/devserver/media/lantern.mp4";
    const auto size = std::filesystem::file_size(media);
    // The fault applies once: the first request for the film is cut, the second is served
    // normally.
    DevServerProcess server(
        {{"--fault", "cut", "--fault-count", "1", "--fault-path", "/media/lantern.mp4"}, false});
    HttpClient client(trustingDevCa());
    const std::string file = tempFile("download.part", "");
    // tempFile() has just created the file empty; it is removed so that the first download begins
    // without one.
    std::filesystem::remove(file);
    const platform::DownloadLimits limits;
    auto cut = client.download(server.httpUrl("/media/lantern.mp4"), file, limits);
    ASSERT_TRUE(pumpUntilDone(client, *cut));
    EXPECT_FALSE(cut->succeeded());
    // The failed download keeps what it received. For a film of 1000 bytes the file would now hold
    // 500, and the next download asks for the rest.
    EXPECT_EQ(std::filesystem::file_size(file), size / 2);
    auto rest = client.download(server.httpUrl("/media/lantern.mp4"), file, limits);
    ASSERT_TRUE(pumpUntilDone(client, *rest));
    ASSERT_TRUE(rest->succeeded()) << rest->error();
    // 206 is HTTP's Partial Content: the server sent only the missing range. A 200 would mean the
    // whole film again.
    EXPECT_EQ(rest->status(), 206);
    // The bytes went to the file, so none are held in memory.
    EXPECT_TRUE(rest->body().empty());
    std::ifstream got(file, std::ios::binary), want(media, std::ios::binary);
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(got), {}, std::istreambuf_iterator<char>(want)));

    // This file stays in place, empty, so that its size can be read afterwards: 0 shows that the
    // error page was not written into it.
    const std::string missing = tempFile("missing.part", "");
    auto notFound = client.download(server.httpUrl("/media/none.mp4"), missing, limits);
    ASSERT_TRUE(pumpUntilDone(client, *notFound));
    EXPECT_FALSE(notFound->succeeded());
    EXPECT_EQ(std::filesystem::file_size(missing), 0u);
    std::filesystem::remove(file);
    std::filesystem::remove(missing);
}

TEST(HttpClientDevServer, PostTextAndBytesCarryTheirContentType) {
    DevServerProcess server({{}, false});
    HttpClient client(trustingDevCa());
    std::vector<uint8_t> bytes = {'{', '}'};
    // Both posts are under way on one client together, so the wait below ends only when the two
    // are done.
    auto json = client.postBytes(server.httpUrl("/echo"), bytes, "application/json");
    auto text = client.postText(server.httpUrl("/echo"), "hello world");
    ASSERT_TRUE(pumpUntil(client, [&] { return json->isDone() && text->isDone(); }));
    auto echoJson = nlohmann::json::parse(json->text());
    auto echoText = nlohmann::json::parse(text->text());
    EXPECT_EQ(echoJson["headers"]["Content-Type"], "application/json");
    EXPECT_EQ(echoJson["body"], "{}");
    // The caller gives no type for text; postText() adds it, together with the character set.
    EXPECT_EQ(echoText["headers"]["Content-Type"], "text/plain; charset=utf-8");
    EXPECT_EQ(echoText["body"], "hello world");
}

TEST(HttpClientDevServer, ServerFaultsReachTheCaller) {
    // Success is judged by transfer and status, not by content: a 500 fails but keeps its status
    // and body, while a 200 with text that is not JSON succeeds and is left to the caller to
    // reject.
    struct Case {
        const char* mode;
        long status;
        bool succeeded;
    };
    for (const Case& c : {Case{"http500", 500, false}, Case{"not-json", 200, true}}) {
        SCOPED_TRACE(c.mode);
        DevServerProcess server({{"--fault", c.mode}, false});
        HttpClient client(trustingDevCa());
        auto request = client.get(server.httpUrl(kRemoteDataPath));
        ASSERT_TRUE(pumpUntilDone(client, *request));
        EXPECT_EQ(request->status(), c.status);
        EXPECT_EQ(request->succeeded(), c.succeeded);
        EXPECT_FALSE(request->body().empty()); // an error page is still readable
        if (c.succeeded) {
            EXPECT_EQ(request->error(), "");
            // With exceptions turned off the parser returns a discarded value for invalid input
            // instead of throwing.
            EXPECT_TRUE(nlohmann::json::parse(request->text(), nullptr, false).is_discarded());
        } else {
            EXPECT_NE(request->error().find("500"), std::string::npos) << request->error();
        }
    }
}

TEST(HttpClientDevServer, HangingServerTimesOutAtTheSetting) {
    DevServerProcess server({{"--fault", "hang", "--max-hang", "20"}});
    // The three limits are ordered: the client gives up after 0.8 seconds, the pump after 5 and
    // the server after 20.
    HttpClient client(trustingDevCa(/*timeoutSeconds=*/0.8));
    auto plain = client.get(server.httpUrl("/timestamp.php"));
    auto tls = client.get(server.httpsUrl("/timestamp.php"));
    // Well inside the server's own bound: only the client's time-out can end these.
    ASSERT_TRUE(pumpUntil(
        client, [&] { return plain->isDone() && tls->isDone(); }, 5.0));
    for (auto* request : {plain.get(), tls.get()}) {
        SCOPED_TRACE(request->url());
        EXPECT_FALSE(request->succeeded());
        // No answer ever arrived, so there is no HTTP status to report and it stays 0.
        EXPECT_EQ(request->status(), 0);
        EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    }
}

TEST(HttpClientDevServer, SlowAnswerDoesNotHoldBackOtherRequests) {
    // Only the time stamp route is delayed, by one second; /echo answers at once.
    DevServerProcess server(
        {{"--fault", "slow", "--slow-delay", "1", "--fault-path", "/timestamp.php"}, false});
    HttpClient client(trustingDevCa());
    auto slow = client.get(server.httpUrl("/timestamp.php"));
    auto fast = client.get(server.httpUrl("/echo"));
    ASSERT_TRUE(pumpUntil(client, [&] { return fast->isDone(); }));
    EXPECT_TRUE(fast->succeeded()) << fast->error();
    // Looked at as soon as the fast request has ended. A client that worked through its requests
    // one by one would have finished the slow one first.
    EXPECT_FALSE(slow->isDone());
    ASSERT_TRUE(pumpUntilDone(client, *slow));
    EXPECT_TRUE(slow->succeeded()) << slow->error();
}

TEST(HttpClientDevServer, UntrustedCertificatesAreRefused) {
    struct Case {
        const char* certificate;
        std::string caBundle;
    };
    const Case cases[] = {
        {"unknown-server", DevServerProcess::caBundle()},             // signed by a CA we do not trust
        {"wrong-host", DevServerProcess::caBundle()},                 // trusted CA, but for another host name
        {"server", DevServerProcess::certsDir() + "/missing-ca.crt"}, // no bundle: no fallback to "insecure"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.certificate);
        // The third value names the certificate the server presents, so each case is a server that
        // is up and reachable but must not be talked to.
        DevServerProcess server({{}, true, c.certificate});
        platform::NetSettings settings;
        settings.caBundle = c.caBundle;
        settings.requestTimeoutSeconds = 5;
        HttpClient client(settings);
        auto request = client.get(server.httpsUrl("/timestamp.php"));
        ASSERT_TRUE(pumpUntilDone(client, *request));
        EXPECT_FALSE(request->succeeded());
        EXPECT_FALSE(request->error().empty());
        // The connection ends during the TLS handshake, before any HTTP answer, which leaves
        // status and body empty.
        EXPECT_EQ(request->status(), 0);
        EXPECT_TRUE(request->body().empty());
    }
}

TEST(HttpClientDevServer, ConnectionRefusedIsACleanFailure) {
    // A bound socket that never listens: connecting to it is refused, and no one else can
    // take the port while the test runs.
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    // Zeroed, so the port is 0 and the system picks a free one when the socket is bound.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t length = sizeof addr;
    // Reads back the port the system chose, which the address below needs.
    getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/timestamp.php";

    HttpClient client;
    int calls = 0;
    auto request = client.get(url);
    request->onComplete = [&](HttpRequest&) { ++calls; };
    // The result is kept instead of asserted here, because a failing ASSERT returns from the test
    // and would leave the socket open.
    bool done = pumpUntilDone(client, *request);
    close(sock);
    ASSERT_TRUE(done);
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->status(), 0);
    EXPECT_FALSE(request->error().empty());
    // A failure is reported through the callback too, and exactly once.
    EXPECT_EQ(calls, 1);
}

TEST(HttpClientDevServer, CancelEndsAtOnceWithoutCallback) {
    DevServerProcess server({{"--fault", "hang", "--max-hang", "20"}, false});
    HttpClient client(trustingDevCa());
    auto request = client.get(server.httpUrl("/timestamp.php"));
    bool called = false;
    request->onComplete = [&](HttpRequest&) { called = true; };
    // Up to about 100 ms of pumping, so that the request is really under way when it is cancelled.
    // The server hangs, so it cannot complete in that time.
    for (int i = 0; i < 20; ++i) {
        client.update();
        client.wait(5);
    }
    ASSERT_FALSE(request->isDone());
    request->cancel();
    // Takes effect inside cancel(), with no update() in between.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isCancelled());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->error(), "cancelled");
    // One more round in which a late callback would show itself.
    client.update();
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_FALSE(called);
}

TEST(HttpClientDevServer, DestroyedClientEndsItsRequests) {
    DevServerProcess server({{"--fault", "hang", "--max-hang", "20"}, false});
    auto client = std::make_unique<HttpClient>(trustingDevCa());
    auto request = client->get(server.httpUrl("/timestamp.php"));
    bool called = false;
    request->onComplete = [&](HttpRequest&) { called = true; };
    for (int i = 0; i < 10; ++i) {
        client->update();
        client->wait(5);
    }
    // Destroying the client ends the request as failed, without its callback: code that called for
    // it may be gone as well by then. The handle is still owned here and can be read.
    client.reset();
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_FALSE(request->error().empty());
    EXPECT_FALSE(called);
}

TEST(HttpClientDevServer, CallbacksMayStartRequestsAndDestroyTheClient) {
    DevServerProcess server({{"--timestamp", "12345"}, false});
    auto client = std::make_unique<HttpClient>(trustingDevCa());
    // Lives outside the callbacks, so the second request's result can be read after its client has
    // been destroyed.
    std::shared_ptr<HttpRequest> second;
    auto first = client->get(server.httpUrl("/timestamp.php"));
    // The first callback starts a request while update() is still running, and the second destroys
    // the client from inside that client's own update(). So update() must not touch the client
    // again after such a callback returns.
    first->onComplete = [&](HttpRequest& done) {
        second = client->get(server.httpUrl("/echo?after=" + done.text()));
        second->onComplete = [&](HttpRequest&) { client.reset(); };
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Written out instead of using the pump helper, which takes the client by reference and would
    // go on using it after the second callback.
    while (client && std::chrono::steady_clock::now() < deadline) {
        client->update();
        // The update() just before may have destroyed the client.
        if (client) client->wait(10);
    }
    ASSERT_FALSE(client) << "the second callback never ran";
    ASSERT_TRUE(second);
    EXPECT_TRUE(first->succeeded());
    EXPECT_TRUE(second->succeeded()) << second->error();
}

TEST(HttpClientDevServer, DroppedHandleStillCompletes) {
    // Fire-and-forget reports keep no handle; the client keeps the request alive until done.
    DevServerProcess server({{}, false});
    HttpClient client(trustingDevCa());
    bool called = false;
    // The handle is a temporary that is gone at the end of this statement. The callback is still
    // attached in time, since nothing completes before update().
    client.get(server.httpUrl("/echo"))->onComplete = [&](HttpRequest& done) { called = done.succeeded(); };
    // With no handle to ask, the number of pending requests is the only sign that this one has
    // ended.
    ASSERT_TRUE(pumpUntil(client, [&] { return client.pendingCount() == 0; }));
    EXPECT_TRUE(called);
}
