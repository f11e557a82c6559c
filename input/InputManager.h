// The one place gameplay asks about touch input: a scene singleton that reads the drag pad
// through MobileInputs, converts pixels to canvas units and keeps a smoothed pointer position.
// Switched off, every accessor reports no input. Components reach their engine's live one
// (InputManager::of(engine())); the static accessors read the current engine's.
#pragma once

#include "input/MobileInputs.h"
#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"

namespace Game {

class InputManager : public platform::Component {
public:
    InputManager() : Component(platform::TickUpdate) {}

    // The engine's live instance, or null.
    static InputManager* of(const platform::Engine& engine);
    // The current engine's live instance, or null.
    static InputManager* singleton();

    // What the static accessors of the same names read, of this instance.
    bool touching() const;
    bool leftHeld() const;
    bool rightHeld() const;

    static bool Touching();
    // Fingers held on each half of the screen, by where each one went down.
    static int FingersOnLeft();
    static int FingersOnRight();
    // A flipper's control is held: a finger on its half, or one of its keys (FlipperKeys).
    static bool LeftHeld();
    static bool RightHeld();
    static bool IsMoving();
    static platform::Vector2 Axis();       // canvas units
    static platform::Vector2 AxisRaw();    // pixels
    static platform::Vector2 AxisScreen(); // screen fractions
    static platform::Vector2 StartPos();
    static platform::Vector2 StartPosRaw();
    static platform::Vector2 StartPosScreen();
    static platform::Vector2 LastPos();
    static platform::Vector2 LastPosRaw();
    static platform::Vector2 LastPosScreen();
    static platform::Vector2 LerpedPos();

    // Also (de)activates the object carrying the reader, so the drag pad on it hears nothing.
    static void SetActive(bool isActive);
    static bool InvertShootDirection();
    static void SetInvertShootDirection(bool invert);

    // Authored fields.
    MobileInputs* mobileInputs() const { return m_mobileInputs.get(); }
    void setMobileInputs(MobileInputs* inputs) { m_mobileInputs = inputs; }
    platform::Canvas* canvas() const { return m_canvas.get(); }
    void setCanvas(platform::Canvas* canvas) { m_canvas = canvas; }
    float lerpSpeed() const { return m_lerpSpeed; }
    void setLerpSpeed(float speed) { m_lerpSpeed = speed; }
    void setInvertShootDirection(bool invert) { m_invertShootDirection = invert; }

protected:
    void awake() override;
    void update() override;

private:
    // The current live instance, active with a reader; null when input reads as nothing.
    static const InputManager* reading();
    bool reads() const { return m_active && m_mobileInputs; }
    // One of the reader's vectors, optionally divided by the canvas scale; (0, 0) when not reading.
    static platform::Vector2 read(platform::Vector2 (MobileInputs::*get)() const, bool inCanvasUnits);
    // Screen pixels per canvas unit.
    float canvasScale() const;

    platform::Ref<MobileInputs> m_mobileInputs;
    bool m_active = true;
    platform::Vector2 m_lerpedPos;
    platform::Ref<platform::Canvas> m_canvas;
    bool m_invertShootDirection = false;
    float m_lerpSpeed = 1;
    mutable bool m_warnedScale = false;
};

} // namespace Game
