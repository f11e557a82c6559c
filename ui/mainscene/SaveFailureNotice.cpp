/*
 * Shows a notice on the first failed write and ignores later failures, since m_shownOnce is not
 * cleared again.
 */
#include "ui/mainscene/SaveFailureNotice.h"

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/storage/WriteFailureLog.h"

namespace Game::Scene::MainScene::UI {

void SaveFailureNotice::start() {
    if (m_notice) m_notice->setActive(false);
    m_failureSubscription = platform::WriteFailureLog::onFailed().subscribe([this](const std::string&) {
        if (m_shownOnce) return;
        m_shownOnce = true;
        startRoutine(Show());
    });
}

platform::Routine SaveFailureNotice::Show() {
    platform::Log::info("SaveFailureNotice - shown");
    if (m_notice) m_notice->setActive(true);
    // Counted in real time, so a paused game does not keep the notice up longer.
    co_await platform::waitSecondsRealtime(ShowSeconds);
    if (m_notice) m_notice->setActive(false);
}

void SaveFailureNotice::onDestroy() {
    m_failureSubscription.reset();
}

} // namespace Game::Scene::MainScene::UI
