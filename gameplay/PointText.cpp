/*
 * Sets up a label once, in start, and schedules the end of its object there, so value, valueColors
 * and the spread must be set before that step.
 */
#include "gameplay/PointText.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Game {

namespace {
// Uniform in -reach..reach; 0 for a reach that is no number.
float spread(std::mt19937& random, float reach) {
    // The distribution needs its low end first and finite bounds, so a reach of -2 works as 2.
    reach = std::isfinite(reach) ? std::abs(reach) : 0.0f;
    return std::uniform_real_distribution<float>(-reach, reach)(random);
}
} // namespace

platform::Color PointText::ColorFor(int points) const {
    if (valueColors.empty()) return platform::Color::white();
    const auto last = static_cast<int>(valueColors.size()) - 1;
    // With three colours, 1 point gives index 0, 5 points are clamped to index 2, and 0 points to
    // index 0. The empty list returned earlier, as clamp needs last to be at least 0.
    return valueColors[static_cast<std::size_t>(std::clamp(points - 1, 0, last))];
}

void PointText::start() {
    std::mt19937& random = engine().cosmeticRandom();
    const float a = spread(random, transformIntensity.x);
    const float b = spread(random, transformIntensity.y);
    transform().setLocalPosition(platform::Vector3{0, 2, 0} + platform::Vector3{a, b, -5});
    transform().setLocalRotation(spread(random, 50));
    platform::Color color = ColorFor(value);
    // ColorFor's white is replaced here when there are no value colours.
    if (valueColors.empty()) {
        std::uniform_int_distribution<int> channel(0, 254);
        color.r = static_cast<float>(channel(random)) / 255.0f;
        color.g = static_cast<float>(channel(random)) / 255.0f;
        color.b = static_cast<float>(channel(random)) / 255.0f;
        color.a = 1;
    }
    if (auto* text = sceneObject().getComponent<platform::TextMesh>())
        text->color = color;
    else
        platform::Log::warning("PointText - no text on " + sceneObject().name() + "; its colour is not set");
    engine().destroy(sceneObject(), DestroyTime);
}

} // namespace Game
