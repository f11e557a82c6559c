// A line over the field when the game's progress stops being saved (a full disk, a data
// folder made read-only): shown once a run, for a few seconds, so the player knows before
// losing anything; the log keeps the reason and how long it goes on.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Game::Scene::MainScene::UI {

class SaveFailureNotice : public platform::Component {
public:
    static constexpr double ShowSeconds = 5;

    SaveFailureNotice() = default;

    platform::Ref<platform::SceneObject> m_notice; // what shows

    bool shown() const { return m_notice && m_notice->activeSelf(); }

protected:
    void start() override;
    void onDestroy() override;

private:
    platform::Routine Show();

    platform::Subscription m_failureSubscription;
    bool m_shownOnce = false;
};

} // namespace Game::Scene::MainScene::UI
