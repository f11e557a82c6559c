// A headless engine with a physics world stepping once per frame, builders for the usual
// bodies, and a component that writes down every contact notification it hears.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/EngineTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace corvel::test {

// Gives a test a small 2D physics scene and a written record of its contacts. The builders place
// static boxes, triggers and balls in the engine, frames() advances them, and ContactLog
// components turn the contact callbacks into text lines. Logs that share the journal of a World
// show the order of events across objects, while each log's own lists tell at which physics step
// it heard them. A log only holds references to the journal and the physics system, so both must
// outlive its last callback.
struct World {
    // Before the engine: its teardown may still report contacts ending.
    std::vector<std::string> journal;
    platform::Engine engine{quietEngine()};
    platform::Physics2D& physics;

    // At 50 frames per second a frame lasts 1/50 = 0.02 s, so frames(50) simulates one second.
    World() : physics(engine.addSystem<platform::Physics2D>()) {
        // One frame is exactly one physics step of 0.02 s.
        engine.time().targetFrameRate = 50;
    }

    // A static box (no body): the shared static world, as level blocks are.
    platform::SceneObject& box(const std::string& name, platform::Vector2 position, platform::Vector2 size,
                               platform::SceneObject* parent = nullptr) {
        platform::SceneObject& o = engine.createObject(name, parent);
        o.transform().setPosition(position);
        o.addComponent<platform::BoxCollider2D>(size);
        return o;
    }

    platform::SceneObject& trigger(const std::string& name, platform::Vector2 position,
                                   platform::Vector2 size) {
        platform::SceneObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<platform::BoxCollider2D>(size).setIsTrigger(true);
        return o;
    }

    // The only builder here that adds a Rigidbody2D, so its result can be passed to body().
    platform::SceneObject& ball(const std::string& name, platform::Vector2 position, float radius = 0.5f,
                                bool bullet = false) {
        platform::SceneObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        auto& rb = o.addComponent<platform::Rigidbody2D>();
        rb.setBullet(bullet);
        o.addComponent<platform::CircleCollider2D>(radius);
        return o;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame();
    }
};

// The object must have a Rigidbody2D: the pointer is dereferenced unchecked, and objects from
// box() or trigger() have none unless the test adds it.
inline platform::Rigidbody2D& body(platform::SceneObject& o) {
    return *o.getComponent<platform::Rigidbody2D>();
}

// Writes "label:kind:other" for every notification into a shared journal, and keeps its
// own lines with the physics step each was heard in.
class ContactLog : public platform::Component {
public:
    ContactLog(std::vector<std::string>& journal, std::string label, const platform::Physics2D& physics)
        : m_journal(journal), m_label(std::move(label)), m_physics(physics) {}

    // Optional hooks for acting in the middle of a contact. They run after the event has been
    // noted, so a hook already finds its own event in the lists.
    std::function<void(const platform::Collision2D&)> onEnterCollision;
    std::function<void(platform::Collider2D&)> onEnterTrigger;
    // lines and steps grow together: steps[i] is the step count at which lines[i] was heard.
    // collisions gets entries from the collision callbacks only, so its indexes do not match
    // theirs once a trigger event is noted.
    std::vector<std::string> lines;
    std::vector<long long> steps;
    std::vector<platform::Collision2D> collisions;

    // With lines {a:enter:b, a:stay:b, a:enter:b} and steps {3, 4, 9}, asking for a:enter:b gives
    // {3, 9}. A line never heard gives an empty vector.
    std::vector<long long> stepsOf(const std::string& line) const {
        std::vector<long long> out;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) out.push_back(steps[i]);
        return out;
    }

    void onCollisionEnter2D(const platform::Collision2D& c) override {
        note("enter", c);
        if (onEnterCollision) onEnterCollision(c);
    }
    void onCollisionStay2D(const platform::Collision2D& c) override { note("stay", c); }
    void onCollisionExit2D(const platform::Collision2D& c) override { note("exit", c); }
    void onTriggerEnter2D(platform::Collider2D& other) override {
        note("trigger-enter", other);
        if (onEnterTrigger) onEnterTrigger(other);
    }
    void onTriggerStay2D(platform::Collider2D& other) override { note("trigger-stay", other); }
    void onTriggerExit2D(platform::Collider2D& other) override { note("trigger-exit", other); }

private:
    // Keeps the collision itself, then passes its collider to the other overload, which writes the
    // text line.
    void note(const char* kind, const platform::Collision2D& c) {
        collisions.push_back(c);
        note(kind, *c.collider);
    }
    void note(const char* kind, platform::Collider2D& other) {
        // A log labelled ball that starts touching an object named floor writes ball:enter:floor,
        // or ball:trigger-enter:floor for a trigger.
        lines.push_back(m_label + ":" + kind + ":" + other.sceneObject().name());
        m_journal.push_back(lines.back());
        steps.push_back(m_physics.stepCount());
    }

    std::vector<std::string>& m_journal;
    std::string m_label;
    const platform::Physics2D& m_physics;
};

// Counts whole-line matches, so label, kind and other name must all agree.
inline int count(const std::vector<std::string>& journal, const std::string& line) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

} // namespace corvel::test
