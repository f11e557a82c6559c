// Every text the player reads fits its box in every language on each screen shape the layout
// is checked on: the screens are built at each size, each language is chosen in turn, and
// every text, shown or hidden (the consent panel, each popup and each toggle's two states), is
// laid out as a draw would lay it out; best fit must have brought it inside its rectangle with
// its lines broken only between words.
#include "tests/support/GameRun.h"
#include "tests/support/MainSceneDriver.h"
#include "tests/support/TextLines.h"

#include "platform/render/Texture.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/mainscene/LevelBar.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/SettingsPopup.h"
#include "ui/mainscene/WinPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string pathOf(const platform::SceneObject& object) {
    std::string path = object.name();
    for (const platform::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    return path;
}

// Every text under the roots, each in the current language, laid out at the engine's screen;
// the ones that do not fit are described in `misfits`.
int checkTexts(platform::Engine& engine, const std::vector<const char*>& roots,
               std::vector<std::string>& misfits) {
    int checked = 0;
    for (const char* rootName : roots) {
        platform::SceneObject* root = engine.find(rootName);
        EXPECT_NE(root, nullptr) << rootName;
        if (!root) continue;
        std::vector<platform::LocalizedText*> words;
        root->getComponentsInChildren<platform::LocalizedText>(words, true);
        for (platform::LocalizedText* w : words)
            w->refresh(); // a hidden one reads itself only when shown
        std::vector<platform::Text*> texts;
        root->getComponentsInChildren<platform::Text>(texts, true);
        for (platform::Text* text : texts) {
            if (text->text().empty()) continue;
            text->layOut(platform::RectTransform::resolve(text->sceneObject()));
            ++checked;
            const auto& picture = text->renderedTexture();
            const platform::Vector2 box = text->renderedBox();
            if (!corvel::test::breaksOnlyBetweenWords(text->text(), text->renderedLines()))
                misfits.push_back(pathOf(text->sceneObject()) + " breaks inside a word: \"" +
                                  corvel::test::joinedLines(text->renderedLines()) + "\"");
            // Half a pixel of rounding either way.
            if (!picture || static_cast<float>(picture->width()) > box.x + 1 ||
                static_cast<float>(picture->height()) > box.y + 1)
                misfits.push_back(
                    pathOf(text->sceneObject()) + " \"" + text->text() + "\": " +
                    (picture ? std::to_string(picture->width()) + " x " + std::to_string(picture->height())
                             : std::string("nothing drawn")) +
                    " in " + std::to_string(box.x) + " x " + std::to_string(box.y));
        }
    }
    return checked;
}

TEST(TextFitTest, EveryTextFitsItsBoxBrokenOnlyBetweenWordsInEveryLanguageOnEveryShape) {
    struct Screen {
        int width, height;
    };
    // The shapes the layout test checks, and a small phone.
    for (const Screen screen :
         {Screen{720, 1280}, Screen{540, 960}, Screen{1080, 1920}, Screen{1080, 2340}, Screen{1080, 2520},
          Screen{1536, 2048}, Screen{768, 1024}, Screen{1920, 1080}}) {
        const std::string size = std::to_string(screen.width) + " x " + std::to_string(screen.height);
        SCOPED_TRACE(size);
        corvel::test::GameRun run(true, {}, [&](platform::EngineOptions& options) {
            options.screenWidth = screen.width;
            options.screenHeight = screen.height;
        });
        auto& localization = *run.engine->service<platform::Localization>();
        std::vector<std::string> misfits;
        auto eachLanguage = [&](const std::vector<const char*>& roots, const char* screens) {
            for (const std::string& language : localization.languages()) {
                localization.setCurrentLanguage(language);
                std::vector<std::string> found;
                EXPECT_GE(checkTexts(*run.engine, roots, found), 3) << screens;
                for (const std::string& misfit : found)
                    misfits.push_back(language + ", " + screens + ": " + misfit);
            }
        };

        ASSERT_TRUE(run.runUntil([&] { return run.engine->find("Consent Canvas") != nullptr; }));
        eachLanguage({"Consent Canvas"}, "consent panel");

        corvel::test::MainSceneDriver player{run};
        ASSERT_TRUE(player.waitForPlay());
        // The level bar at the longest numbers it shows: level 9999 and the next one.
        auto* bar = run.engine->find("UI Canvas")->getComponent<Game::LevelBar>();
        bar->OnLevelUP(9999);
        eachLanguage({"UI Canvas"}, "main scene");
        // The toggles' other words.
        auto* ui =
            run.engine->find("UI Canvas")->getComponent<Game::Scene::MainScene::UI::MainSceneUIManager>();
        auto& settings = *ui->GetPopup<Game::Scene::MainScene::UI::SettingsPopup>();
        settings.ToggleSound();
        settings.ToggleMusic();
        settings.ToggleVibration();
        eachLanguage({"UI Canvas"}, "settings turned off");
        // The win popup's other lines under its score.
        auto& win = *ui->GetPopup<Game::Scene::MainScene::UI::WinPopup>();
        for (const char* key : {"win.firstClear", "win.newBest"}) {
            platform::LocalizedText::of(*win.m_bestText).setKey(key);
            eachLanguage({"WinPopup"}, key);
        }

        for (const std::string& misfit : misfits)
            ADD_FAILURE() << misfit;
        EXPECT_FALSE(run.log.contains("Localization - ")) << "every key the screens use has every language";
    }
}

} // namespace
