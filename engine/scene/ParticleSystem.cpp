/*
 * Keeps a list of particles that a scheduled step fills, moves, ages and prunes, and that drawing
 * only reads. Look and motion come from a property list read once, on construction. Positions are
 * fixed in window coordinates at birth, so drawing uses the director's transform and ignores the
 * node's own.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/io/PropertyList.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::uint8_t channel(const PropertyList& description, const std::string& key) {
    return static_cast<std::uint8_t>(std::clamp(description.number(key), 0.0f, 255.0f));
}

} // namespace

// The spread is read from a second key: "speed" goes with "speedVariance".
ParticleSystem::Range::Range(const PropertyList& description, const std::string& key)
    : mean(description.number(key)), variance(description.number(key + "Variance")) {}

ParticleSystem::ParticleSystem(std::string_view propertyList)
    : ParticleSystem(PropertyList::load(assets().locate(propertyList))) {}

ParticleSystem::ParticleSystem(const PropertyList& description)
    : picture(SpriteFrame::whole(assets().texture(description.text("texture")))),
      capacity(description.number("capacity")), offsetX(description, "x"), offsetY(description, "y"),
      heading(description, "heading"), speed(description, "speed"), diameter(description, "size"),
      life(description, "life"), gravity{description.number("gravityX"), description.number("gravityY")} {
    Node::setColor(
        {channel(description, "red"), channel(description, "green"), channel(description, "blue")});
    setOpacity(channel(description, "opacity"));
    schedule<&ParticleSystem::advance>();
}

// Spreads evenly around the mean: a mean of 10 with a variance of 3 gives 7 to 13.
float ParticleSystem::pick(Range range) {
    return range.mean + range.variance * std::uniform_real_distribution<float>(-1, 1)(random);
}

void ParticleSystem::emit() {
    const float radians = pick(heading) * kPi / 180;
    particles.push_back({.position = toWorld()(Vec2{pick(offsetX), pick(offsetY)}),
                         .velocity = Vec2{std::cos(radians), std::sin(radians)} * pick(speed),
                         .size = pick(diameter),
                         .age = 0,
                         .life = pick(life)});
}

void ParticleSystem::advance(float seconds) {
    // A full set is due per mean life: a capacity of 50, a life of 2 and a step of 0.1 owe 2.5, so
    // two are born and 0.5 carries over. The `max` avoids dividing by a zero life.
    owed += capacity * seconds / std::max(life.mean, seconds);
    while (owed >= 1 && static_cast<float>(particles.size()) < capacity) {
        emit();
        owed -= 1;
    }
    // While the list is full the debt would grow; the cap prevents a burst once there is room.
    owed = std::min(owed, 1.0f);

    for (Particle& particle : particles) {
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.age += seconds;
    }
    // This also drops particles born with a life of zero or less, so `draw` never divides by such
    // a life.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleSystem::draw(Canvas& canvas, const Transform&) const {
    const Transform worldToFrame = director().worldToFrame();
    for (const auto& [where, velocity, side, age, lifetime] : particles) {
        // Half a sine wave: 0 at birth, 1 at mid-life, 0 at the end. Rounding could dip below 0,
        // which the cast to a byte can't take.
        const float glow = std::max(0.0f, std::sin(kPi * age / lifetime));
        canvas.picture(picture, {where.x - side / 2, where.y - side / 2, side, side}, worldToFrame, color(),
                       static_cast<std::uint8_t>(glow * static_cast<float>(opacity())));
    }
}

} // namespace engine
