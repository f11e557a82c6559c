// The addresses the tracker builds and the schemes it follows.
#include "crosspromo/src/TevTracker.h"

#include <gtest/gtest.h>

using TevKit::TevTracker;

TEST(TevTracker, ClickLinkGetsTheIdentifierAsAQueryParameter) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://t.test/c", "https://t.test/c?remote_click_id=kvID"},
        {"https://t.test/c?a=1", "https://t.test/c?a=1&remote_click_id=kvID"},
        {"https://t.test/c?a=1#top", "https://t.test/c?a=1&remote_click_id=kvID#top"},
        {"https://t.test/c#x?y", "https://t.test/c?remote_click_id=kvID#x?y"},
        {"https://t.test/c?", "https://t.test/c?remote_click_id=kvID"},
    };
    for (const auto& [link, url] : cases)
        EXPECT_EQ(TevTracker::ClickTrackURL(link, "kvID"), url) << link;
    // The identifier is form-encoded, so its "&" and "=" cannot start another parameter.
    EXPECT_EQ(TevTracker::ClickTrackURL("https://t.test/c", "a b&c=d"),
              "https://t.test/c?remote_click_id=a+b%26c%3Dd");
}

TEST(TevTracker, OnlyWebAddressesAreFollowed) {
    for (const char* url : {"http://a.test/x", "https://a.test/x", "HTTPS://A.TEST/"})
        EXPECT_TRUE(TevTracker::IsWebURL(url)) << url;
    for (const char* url : {"file:///etc/passwd", "ftp://a.test/", "javascript:alert(1)", "", "null",
                            "//a.test/x", "httpx://a.test"})
        EXPECT_FALSE(TevTracker::IsWebURL(url)) << url;
    // The literal text "null" counts as no link, just like an empty one.
    for (const char* link : {"", "null"})
        EXPECT_FALSE(TevTracker::IsUsableLink(link));
}
