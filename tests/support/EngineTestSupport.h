// A fresh engine per test: headless, no pixels, its own temporary data directory.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

#include <string>
#include <vector>

namespace corvel::test {

inline platform::EngineOptions quietEngine() {
    platform::EngineOptions o;
    return o;
}

// Records its hook calls as "name.hook" into a shared journal.
class Recorder : public platform::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label, unsigned ticks = platform::TickUpdate)
        : Component(ticks), m_journal(journal), m_label(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }

private:
    void note(const char* hook) { m_journal.push_back(m_label + "." + hook); }
    std::vector<std::string>& m_journal;
    std::string m_label;
};

} // namespace corvel::test
