// The installed game hands its services what they need: the rating prompt keeps its state in
// the game's preference store, and a headless run has a silent audio device and haptics.
#include "content/GameContent.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/device/Haptics.h"
#include "platform/services/RatingPrompt.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

TEST(ServicesWiring, HeadlessGameServices) {
    corvel::test::TempDir dir;
    {
        platform::EngineOptions options;
        options.dataDirectory = dir.path();
        options.assetsDirectory = CORVEL_SOURCE_DIR "/assets";
        platform::Engine engine(options);
        content::installGame(engine);

        auto* prompt = engine.service<platform::RatingPrompt>();
        ASSERT_NE(prompt, nullptr);
        prompt->initialize(1'700'000'000);
        prompt->logCustomEvent();

        auto* audio = engine.service<platform::AudioDevice>();
        ASSERT_NE(audio, nullptr);
        EXPECT_FALSE(audio->open());
        auto* haptics = engine.service<platform::Haptics>();
        ASSERT_NE(haptics, nullptr);
        haptics->vibrate(10);
        EXPECT_EQ(haptics->requestCount(), 1);
        EXPECT_FALSE(haptics->hasDevice());
    }
    platform::PreferenceStore store(dir.path());
    platform::RatingPrompt reread(&store);
    EXPECT_EQ(reread.customEventsCount(), 1);
}
