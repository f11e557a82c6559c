// The game's three vibration strengths reach the device's rumble while the player has
// vibration on, and nothing reaches it while it is off.
#include "gameplay/VibrationManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Haptics.h"
#include "tests/support/PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Checks which vibration requests arrive at a rumble device and for how long each one runs. The
// fixture builds an engine on the temporary player data folder, shares the player data with it and
// hands the haptics service a device that writes down durations instead of moving. The device is
// given away to the engine, so its list of durations is held by shared pointer and the fixture
// keeps a second handle to read it.
struct RecordingDevice : platform::HapticDevice {
    std::shared_ptr<std::vector<int>> played = std::make_shared<std::vector<int>>();
    bool rumble(float, int milliseconds) override {
        played->push_back(milliseconds);
        return true;
    }
    std::string name() const override { return "recording motor"; }
};

class VibrationManagerTest : public corvel::test::PlayerDataFixture {
protected:
    VibrationManagerTest() : datas(loadedDatas()) {
        auto device = std::make_unique<RecordingDevice>();
        // Has to come before the move: afterwards the local pointer is null and the list could not
        // be reached.
        played = device->played;
        startEngine(std::move(device));
    }
    // A fresh engine with the player data and haptics on this device (null: none).
    void startEngine(std::unique_ptr<platform::HapticDevice> device) {
        // Destroys the old engine first. The assignment below would otherwise build the new one
        // while the old one was still alive.
        engine.reset();
        platform::EngineOptions options;
        options.dataDirectory = dir.path();
        engine = std::make_unique<platform::Engine>(options);
        engine->shareService(datas);
        // Added before the vibration manager, which is constructed with the address of this
        // service.
        auto& haptics = engine->addService<platform::Haptics>(std::move(device));
        engine->addService<Game::VibrationManager>(datas.get(), &haptics);
    }
    std::shared_ptr<Game::GameDatas> datas;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<std::vector<int>> played;
};

TEST_F(VibrationManagerTest, EachStrengthReachesTheRumbleOnlyWhileVibrationIsOn) {
    using Force = Game::VibrationManager::Force;
    ASSERT_TRUE(datas->isVibrationActive()) << "on for a new player";
    Game::VibrationManager::Vibrate(Force::Light);
    Game::VibrationManager::Vibrate(Force::Medium);
    Game::VibrationManager::Vibrate(Force::Heavy);
    Game::VibrationManager::Vibrate(static_cast<Force>(7)); // no such strength
    // Three entries for four calls: the value 7 was dropped without a rumble.
    EXPECT_EQ(*played, (std::vector<int>{10, 40, 80}));

    datas->setIsVibrationActive(false);
    for (Force force : {Force::Light, Force::Medium, Force::Heavy})
        Game::VibrationManager::Vibrate(force);
    EXPECT_EQ(played->size(), 3u) << "nothing while the preference is off";
    // Still 3, so the calls made while the preference is off stop before the haptics service and
    // are not even counted there.
    EXPECT_EQ(engine->service<platform::Haptics>()->requestCount(), 3);
}

TEST_F(VibrationManagerTest, NoRumbleDeviceIsNoError) {
    // Replaces the engine that the fixture's constructor started with a recording device.
    startEngine(nullptr);
    platform::LogCapture log;
    Game::VibrationManager::Vibrate(Game::VibrationManager::Force::Heavy);
    EXPECT_EQ(engine->service<platform::Haptics>()->requestCount(), 1) << "asked for all the same";
    EXPECT_FALSE(log.contains(platform::LogLevel::Warning, ""));
    EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
}

} // namespace
