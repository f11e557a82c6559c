// The overlay that shows the splash image at start and a loading view during scene
// changes. It survives scene changes; everything is reached through class-wide calls.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace platform {
class SceneObject;
class Texture;
class Image;
class Text;
} // namespace platform

namespace Game::UI {

class LoadingScreen : public platform::Component {
public:
    // --- authored fields ---------------------------------------------------------
    platform::Ref<platform::SceneObject> m_loader;
    platform::Ref<platform::Text> m_loadingText;
    std::shared_ptr<platform::Texture> m_splashScreen;
    platform::Ref<platform::Image> m_viewPortFront;
    platform::Ref<platform::Image> m_viewPortBack;
    float m_swapDelay = 2.0f;
    float m_fadeSpeed = 1.0f;

    int screensCount = 0;
    int currenFront = 0;
    int currenBack = 0;

    // --- class-wide operations on the singleton ----------------------------------
    // The current engine's (the class-wide operations act on it); of(engine): that engine's.
    static LoadingScreen* singleton();
    static LoadingScreen* of(const platform::Engine& engine);
    static void ShowSplashScreen();
    static void HideSplashScreen();
    static void Show(const std::string& text);
    static void Hide();

    bool splashScreenActivated() const { return m_splashScreenActivated; }
    float splashScreenApparitionTime() const { return m_splashScreenApparitionTime; }
    const std::string& loadingText() const { return m_text; }
    // The overlay's object is active (splash or loading view showing).
    bool isShowing() const;

    static constexpr float FadeDuration = 0.2f;

protected:
    void awake() override;

private:
    void hide();
    platform::Routine removeSplash();
    void setImageAlpha(platform::Image* image, float alpha);

    struct Wait {
        enum Kind { EndOfFrame, Delay } kind;
        float seconds = 0;
    };
    std::unique_ptr<Wait> waitEndFrame;
    std::unique_ptr<Wait> waitDelay;
    float m_splashScreenApparitionTime = 0;
    bool m_splashScreenActivated = false;
    std::string m_text;
};

} // namespace Game::UI
