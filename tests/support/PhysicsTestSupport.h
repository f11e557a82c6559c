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

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace platform;

inline EngineOptions quietEngine() {
    EngineOptions o;
    o.createDisplay = false;
    return o;
}

struct World {
    // Before the engine: its teardown may still report contacts ending.
    std::vector<std::string> journal;
    Engine engine{quietEngine()};
    Physics2D& physics;

    World() : physics(engine.addSystem<Physics2D>()) {
        // One frame is exactly one physics step of 0.02 s.
        engine.time().targetFrameRate = 50;
    }

    // A static box (no body): the shared static world, as level blocks are.
    SceneObject& box(const std::string& name, Vector2 position, Vector2 size, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider2D>(size);
        return o;
    }

    SceneObject& trigger(const std::string& name, Vector2 position, Vector2 size) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider2D>(size).setIsTrigger(true);
        return o;
    }

    SceneObject& ball(const std::string& name, Vector2 position, float radius = 0.5f, bool bullet = false) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        auto& rb = o.addComponent<Rigidbody2D>();
        rb.setBullet(bullet);
        o.addComponent<CircleCollider2D>(radius);
        return o;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame();
    }
};

inline Rigidbody2D& body(SceneObject& o) {
    return *o.getComponent<Rigidbody2D>();
}

// Writes "label:kind:other" for every notification into a shared journal, and keeps its
// own lines with the physics step each was heard in.
class ContactLog : public Component {
public:
    ContactLog(std::vector<std::string>& journal, std::string label, const Physics2D& physics)
        : m_journal(journal), m_label(std::move(label)), m_physics(physics) {}

    std::function<void(const Collision2D&)> onEnterCollision;
    std::function<void(Collider2D&)> onEnterTrigger;
    std::vector<std::string> lines;
    std::vector<long long> steps;
    std::vector<Collision2D> collisions;

    std::vector<long long> stepsOf(const std::string& line) const {
        std::vector<long long> out;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) out.push_back(steps[i]);
        return out;
    }

    void onCollisionEnter2D(const Collision2D& c) override {
        note("enter", c);
        if (onEnterCollision) onEnterCollision(c);
    }
    void onCollisionStay2D(const Collision2D& c) override { note("stay", c); }
    void onCollisionExit2D(const Collision2D& c) override { note("exit", c); }
    void onTriggerEnter2D(Collider2D& other) override {
        note("trigger-enter", other);
        if (onEnterTrigger) onEnterTrigger(other);
    }
    void onTriggerStay2D(Collider2D& other) override { note("trigger-stay", other); }
    void onTriggerExit2D(Collider2D& other) override { note("trigger-exit", other); }

private:
    void note(const char* kind, const Collision2D& c) {
        collisions.push_back(c);
        note(kind, *c.collider);
    }
    void note(const char* kind, Collider2D& other) {
        lines.push_back(m_label + ":" + kind + ":" + other.sceneObject().name());
        m_journal.push_back(lines.back());
        steps.push_back(m_physics.stepCount());
    }

    std::vector<std::string>& m_journal;
    std::string m_label;
    const Physics2D& m_physics;
};

inline int count(const std::vector<std::string>& journal, const std::string& line) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

} // namespace physics_test
