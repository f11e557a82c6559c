// Haptics requests: counted and described whether or not a rumble device plays them.
#include "platform/device/Haptics.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using platform::HapticImpact;
using platform::HapticNotification;
using platform::HapticRequest;
using platform::Haptics;

namespace {

// A rumble motor that writes down what it was asked to play.
struct RecordingDevice : platform::HapticDevice {
    struct Rumble {
        float strength;
        int milliseconds;
    };
    // Shared, so a test can keep its own pointer and read the list after the device has been moved
    // into Haptics.
    std::shared_ptr<std::vector<Rumble>> played = std::make_shared<std::vector<Rumble>>();
    bool works = true;
    bool rumble(float strength, int milliseconds) override {
        // The request is recorded before the result is returned, so a failing device still shows
        // what it was asked to play.
        played->push_back({strength, milliseconds});
        return works;
    }
    std::string name() const override { return "recording motor"; }
};

} // namespace

TEST(Haptics, RequestsAreCountedWithoutADevice) {
    platform::LogCapture log;
    // False leaves out the device. Requests are still described and counted, which is what the
    // checks read.
    Haptics haptics(false);
    haptics.vibrate(40);
    ASSERT_TRUE(haptics.lastRequest());
    EXPECT_EQ(haptics.lastRequest()->kind, HapticRequest::Kind::Vibrate);
    EXPECT_EQ(haptics.lastRequest()->milliseconds, 40);

    haptics.impact(HapticImpact::Medium);
    EXPECT_EQ(haptics.lastRequest()->kind, HapticRequest::Kind::Impact);
    EXPECT_EQ(haptics.lastRequest()->impact, HapticImpact::Medium);

    haptics.notification(HapticNotification::Success);
    EXPECT_EQ(haptics.lastRequest()->kind, HapticRequest::Kind::Notification);
    EXPECT_EQ(haptics.lastRequest()->notification, HapticNotification::Success);

    // Zero and negative lengths are dropped before counting: three requests came before them, and
    // the count stays at 3.
    haptics.vibrate(0); // no vibration at all
    haptics.vibrate(-5);
    EXPECT_EQ(haptics.requestCount(), 3);
    // Too long a vibration is shortened to the maximum, not refused, so it counts as the fourth
    // request.
    haptics.vibrate(60'000);
    EXPECT_EQ(haptics.lastRequest()->milliseconds, Haptics::MaxMilliseconds);
    EXPECT_EQ(haptics.requestCount(), 4);

    EXPECT_FALSE(haptics.hasDevice());
    // One line in the log covers all the requests above, however many are made.
    EXPECT_EQ(log.count("Haptics - "), 1);
    // A reset clears the last request along with the count.
    haptics.resetRequests();
    EXPECT_EQ(haptics.requestCount(), 0);
    EXPECT_FALSE(haptics.lastRequest());
}

TEST(Haptics, StrongerKindsRumbleHarder) {
    Haptics haptics(false);
    // Makes one request and reads back the strength stored for it, which is worked out even when
    // no device plays it.
    auto strength = [&](auto request) {
        request();
        return haptics.lastRequest()->strength;
    };
    const float light = strength([&] { haptics.impact(HapticImpact::Light); });
    const float medium = strength([&] { haptics.impact(HapticImpact::Medium); });
    const float heavy = strength([&] { haptics.impact(HapticImpact::Heavy); });
    EXPECT_LT(light, medium);
    EXPECT_LT(medium, heavy);
    EXPECT_LE(heavy, 1.0f);
    const float success = strength([&] { haptics.notification(HapticNotification::Success); });
    const float failure = strength([&] { haptics.notification(HapticNotification::Failure); });
    EXPECT_LT(success, failure);
}

TEST(Haptics, EveryRequestReachesTheDeviceAndAFailingOneIsToldOnce) {
    // Both rounds expect the same two rumbles; only the log differs. A failure does not stop later
    // requests from reaching the device.
    for (bool works : {true, false}) {
        SCOPED_TRACE(works ? "working device" : "failing device");
        platform::LogCapture log;
        auto device = std::make_unique<RecordingDevice>();
        device->works = works;
        // Taken before the move below, after which device is null.
        auto played = device->played;
        Haptics haptics(std::move(device));
        EXPECT_TRUE(haptics.hasDevice());
        haptics.vibrate(40);
        haptics.impact(HapticImpact::Heavy);
        haptics.vibrate(0); // nothing to play
        ASSERT_EQ(played->size(), 2u);
        EXPECT_EQ((*played)[0].milliseconds, 40);
        // A plain vibration plays at full strength; only its length varies.
        EXPECT_FLOAT_EQ((*played)[0].strength, 1.0f);
        // The last request is still the heavy impact, because vibrate(0) leaves it untouched. The
        // device must have been given the same length and strength that the request describes.
        EXPECT_EQ((*played)[1].milliseconds, haptics.lastRequest()->milliseconds);
        EXPECT_FLOAT_EQ((*played)[1].strength, haptics.lastRequest()->strength);
        EXPECT_EQ(log.count("Haptics - rumble failed on recording motor"), works ? 0 : 1)
            << "once, not per request";
    }
    platform::LogCapture log;
    // A null device pointer means there is none: the request is counted as usual and hasDevice()
    // is false.
    Haptics none(std::unique_ptr<platform::HapticDevice>{});
    none.vibrate(80);
    EXPECT_EQ(none.requestCount(), 1);
    EXPECT_FALSE(none.hasDevice());
    EXPECT_FALSE(log.contains(platform::LogLevel::Warning, "")) << "no device is no fault";
    EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
}

// Real SDL haptics: whatever the machine has (usually nothing), requests are counted, the
// device is looked for once, and nothing crashes.
TEST(Haptics, RealSubsystemLooksForADeviceOnce) {
    platform::LogCapture log;
    Haptics haptics;
    haptics.impact(HapticImpact::Light);
    haptics.notification(HapticNotification::Warning);
    haptics.vibrate(10);
    EXPECT_EQ(haptics.requestCount(), 3);
    // Three requests share one line, so the search for a device is not repeated for each of them.
    EXPECT_EQ(log.count("Haptics - "), 1);
    EXPECT_FALSE(log.contains(platform::LogLevel::Error, "Haptics")) << "whatever the machine has";
}
