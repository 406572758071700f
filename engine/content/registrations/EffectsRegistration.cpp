/*
 * Registers ParticleEffect with its designer fields, most of them bound directly to members.
 * Bursts and the random seed need conversion because their stored types differ from the field
 * types: a burst travels as a Vector2, and the unsigned seed as an int.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/effects/ParticleEffect.h"

namespace engine {

// The seed is cast both ways between int and uint32_t, so -1 in content is stored as 4294967295
// and reads back as -1.
void RegisterEffectsComponents() {
    using P = ParticleEffect;
    ComponentRegistry::Declare<P>("ParticleEffect")
        .Float("duration", &P::duration)
        .Bool("loop", &P::loop)
        .Bool("playOnAwake", &P::playOnAwake)
        .Enum("stopAction", &P::stopAction, {"None", "Disable", "Destroy"})
        // Bursts as [time, count].
        .Property<std::vector<Vector2>>(
            "bursts",
            [](const P& p) {
                // The count becomes a float because both halves of a Vector2 are floats.
                std::vector<Vector2> out;
                for (const auto& b : p.bursts) out.emplace_back(b.time, static_cast<float>(b.count));
                return out;
            },
            [](P& p, const std::vector<Vector2>& v) {
                // The list given replaces the old bursts; without the clear, setting the field
                // twice would add them up.
                p.bursts.clear();
                for (const auto& b : v) {
                    // Casting to int drops the fraction, so a count that changes is not whole: 2.5
                    // becomes 2 and is refused, 3 stays 3 and is accepted. The time, b.x, is taken
                    // as given.
                    if (b.y < 0 || b.y != static_cast<float>(static_cast<int>(b.y)))
                        throw ContentValueError("a burst is [time, count] with a whole count of 0 or more");
                    p.bursts.push_back({b.x, static_cast<int>(b.y)});
                }
            })
        .Float("rateOverTime", &P::rateOverTime)
        .Int("maxParticles", &P::maxParticles)
        .Float("startLifetimeMin", &P::startLifetimeMin)
        .Float("startLifetimeMax", &P::startLifetimeMax)
        .Float("startSpeedMin", &P::startSpeedMin)
        .Float("startSpeedMax", &P::startSpeedMax)
        .Float("startSizeMin", &P::startSizeMin)
        .Float("startSizeMax", &P::startSizeMax)
        .Field("startColor", &P::startColor)
        .Field("endColor", &P::endColor)
        .Float("endSizeScale", &P::endSizeScale)
        .Float("shapeRadius", &P::shapeRadius)
        .Float("spreadAngle", &P::spreadAngle)
        .Field("gravity", &P::gravity)
        .Float("drag", &P::drag)
        .Property<int>(
            "randomSeed", [](const P& p) { return static_cast<int>(p.randomSeed); },
            [](P& p, const int& v) { p.randomSeed = static_cast<uint32_t>(v); });
}

}  // namespace engine
