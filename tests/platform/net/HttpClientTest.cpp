// HttpClient behaviour that needs no server: form encoding, refused schemes, and
// delivery of results only inside update().
#include "platform/net/HttpClient.h"

#include <chrono>
#include <gtest/gtest.h>

using platform::HttpClient;

TEST(HttpClient, FormEncoding) {
    struct Case {
        HttpClient::FormFields fields;
        std::string encoded;
    };
    // A space becomes a plus, and a literal plus becomes %2B so the two stay apart. Text outside
    // ASCII is encoded byte by byte, so the two UTF-8 bytes of one accented letter give %C3%A9.
    // Fields keep their order, repeated names and empty values.
    const Case cases[] = {
        {{}, ""},
        {{{"udid", "abc123"}, {"appId", "42"}}, "udid=abc123&appId=42"},
        {{{"a b", "c d"}}, "a+b=c+d"},
        {{{"k", "&=+%?#/"}}, "k=%26%3D%2B%25%3F%23%2F"},
        {{{"safe", "*-._~"}}, "safe=*-._%7E"},
        {{{"lang", "fr"}, {"empty", ""}, {"lang", "en"}}, "lang=fr&empty=&lang=en"},
        {{{"name", "\xC3\xA9t\xC3\xA9"}}, "name=%C3%A9t%C3%A9"},
        {{{"placementIds[0]", "7"}}, "placementIds%5B0%5D=7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpClient::encodeForm(c.fields), c.encoded);
}

TEST(HttpClient, OnlyHttpSchemesAreAcceptedAndResultsArriveInUpdate) {
    HttpClient client;
    int calls = 0;
    std::vector<std::shared_ptr<platform::HttpRequest>> requests;
    for (const char* url :
         {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url", ""}) {
        // Even a refused address returns a request object. The failure is held back until
        // update(), which leaves time to attach onComplete after get() has returned.
        auto request = client.get(url);
        request->onComplete = [&calls](platform::HttpRequest&) { ++calls; };
        requests.push_back(request);
    }
    for (auto& request : requests)
        EXPECT_FALSE(request->isDone()) << "done before update(): " << request->url();

    // The time limit keeps a request that never finishes from hanging the test; the checks below
    // then fail instead.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.update();
        client.wait(10);
    }
    for (auto& request : requests) {
        SCOPED_TRACE(request->url());
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        EXPECT_FALSE(request->error().empty());
        // No response was received, so the status stays 0 and the reason is in error().
        EXPECT_EQ(request->status(), 0);
        EXPECT_TRUE(request->body().empty());
    }
    // The total matches one callback for each request, failed ones included.
    EXPECT_EQ(calls, static_cast<int>(requests.size()));
}

// The redirect rule every client keeps: what starts on HTTPS stays there, in any letter case.
TEST(HttpClient, RedirectsNeverLeaveHttps) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // A relative target keeps the scheme it started from and is allowed. Going from HTTP up to
    // HTTPS is allowed too, while HTTPS to any other scheme here is refused, not only to HTTP.
    const Case cases[] = {
        {"https://a.test/x", "http://a.test/x", false}, {"HTTPS://a.test/x", "HtTp://b.test/", false},
        {"https://a.test/x", "https://b.test/y", true}, {"https://a.test/x", "/relative", true},
        {"http://a.test/x", "http://b.test/", true},    {"http://a.test/x", "https://b.test/", true},
        {"https://a.test/x", "ftp://b.test/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::TransferRules::redirectAllowed(c.from, c.to), c.allowed)
            << c.from << " -> " << c.to;
}
