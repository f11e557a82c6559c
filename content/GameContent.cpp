#include "content/GameContent.h"

#include "app/ApplicationManager.h"
#include "app/InitSceneManager.h"
#include "app/LoadingScreen.h"
#include "app/MainSceneManager.h"
#include "content/AdsContent.h"
#include "content/GameplayContent.h"
#include "content/InitSceneUI.h"
#include "content/LoadingScreenView.h"
#include "content/MainScene.h"
#include "content/NetSettingsSchema.h"
#include "data/GameDatas.h"
#include "data/LevelRecords.h"
#include "gameplay/GameSounds.h"
#include "platform/StandardSystems.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Haptics.h"
#include "platform/device/SystemLanguage.h"
#include "platform/net/HttpSystem.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/Analytics.h"
#include "platform/services/Localization.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/RemoteSettings.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "remote/AnalyticsManager.h"
#include "remote/TarnwickRemoteData.h"
#include "shared/IntVariable.h"

namespace content {

using platform::Engine;
using platform::SceneObject;

std::shared_ptr<GameData> installGame(Engine& engine) {
    platform::addStandardSystems(engine);
    // Hosts, CA bundle and time-out: the authored settings, then the CORVEL_* environment.
    engine.addSystem<platform::HttpSystem>(loadNetSettings(engine.assetPath("settings.json")));
    // What a crash left between writing and renaming; a younger file may be another instance's
    // write under way.
    platform::removeStaleTemporaryFiles(engine.dataDirectory(), std::chrono::minutes(1));
    engine.addService<platform::PreferenceStore>(engine.dataDirectory());
    // Stars, bests, the kept random pictures and the streak, beside the preferences.
    engine.addService<Game::LevelRecords>(*engine.service<platform::PreferenceStore>());
    // A first run speaks the system's language when it is offered; later runs apply the
    // stored one when the preferences load, before the main scene shows.
    auto& localization = engine.addService<platform::Localization>();
    // Every text the player reads, in every language; without the table texts show their keys.
    localization.loadTable(engine.assetPath("localization/texts.json"));
    const std::string systemLanguage(platform::systemLanguageName(platform::systemLanguage()));
    if (localization.hasLanguage(systemLanguage)) localization.setCurrentLanguage(systemLanguage);
    engine.addService<platform::AudioMixer>();
    engine.addService<Game::AnalyticsManager>(
        &engine.addService<platform::Analytics>(engine.dataDirectory()));
    engine.addService<platform::RemoteSettings>();
    engine.addService<platform::NetworkReachability>();
    engine.addService<platform::RatingPrompt>(engine.service<platform::PreferenceStore>());
    // Headless runs neither open an audio device nor look for a rumble motor.
    engine.addService<platform::AudioDevice>(engine.service<platform::AudioMixer>(), !engine.isHeadless());
    engine.addService<platform::Haptics>(!engine.isHeadless());
    auto& sounds = engine.addService<Game::GameSounds>(engine.service<platform::AudioDevice>(),
                                                       engine.assetPath("sounds"), &engine.time());
    engine.addSystem<Game::ContactSoundFlush>(engine, sounds);

    auto data = std::make_shared<GameData>();
    data->config =
        Game::GameConfig::load(engine.assetPath("config/GameConfig.json"), engine.options().assetsDirectory);
    data->assets = std::make_shared<Game::GameAssets>();
    data->assets->audioMixer = engine.service<platform::AudioMixer>();
    data->datas = std::make_shared<Game::GameDatas>();
    data->blockCount = std::make_shared<Game::IntVariable>(0);
    data->datas->bind(engine.dataDirectory(), *engine.service<platform::PreferenceStore>(),
                      engine.service<platform::AudioMixer>(), engine.service<platform::Localization>());
    installGameplay(engine, *data);
    installAds(engine);

    engine.registerScene("InitScene", [data](Engine& e) { buildInitScene(e, *data); });
    engine.registerScene("MainScene", [data](Engine& e) {
        if (data->startLevel > 0) {
            // The player data is loaded by now; the scene's builder and level read it as saved.
            data->datas->setLevel(data->startLevel);
            data->datas->setDirty(true);
            platform::Log::info("GameContent - starting at level " + std::to_string(data->startLevel));
            data->startLevel = 0;
        }
        buildMainScene(e, *data);
    });
    return data;
}

void buildInitScene(Engine& engine, const GameData& data) {
    // Held until the function returns, so the scope covers every object created below.
    Engine::BuildScope build(engine);

    buildLoadingScreen(engine);

    SceneObject& app = engine.createObject("ApplicationManager");
    auto& manager = app.addComponent<Game::ApplicationManager>();
    SceneObject& remote = app.createChild("RemoteData");
    manager.m_gameConfig = data.config;
    manager.m_gameAssets = data.assets;
    manager.m_gameDatas = data.datas;
    manager.m_ratePrompt = engine.service<platform::RatingPrompt>();
    // Sits on a child of the application object and receives the same rating prompt and
    // configuration as the manager, which in turn keeps a reference to it.
    auto& remoteData = remote.addComponent<Game::TarnwickRemoteData>();
    remoteData.ratebox = manager.m_ratePrompt;
    remoteData.config = data.config;
    manager.m_kvdRemoteDatas = platform::Ref<Game::TarnwickRemoteData>(&remoteData);
    manager.m_showLoadingScreen = true;

    auto& initManager =
        engine.createObject("InitSceneManager").addComponent<Game::InitScene::InitSceneManager>();
    // The panel is given the start-up manager by reference, so the manager has to be created
    // first.
    buildConsentPanel(engine, initManager);
}

} // namespace content
