#pragma once

#include "engine/io/Assets.h"
#include "engine/scene/Node.h"

#include <random>

namespace engine {

class PropertyList;

/// A steady stream of drifting, fading pictures, described by a property list. Particles stay where they
/// were born when the emitter moves. They are only for show and draw on neither of the game's random sources.
class ParticleSystem : public Node {
public:
    explicit ParticleSystem(std::string_view propertyList);

    const Ref<Texture>& texture() const { return picture.texture; }
    std::size_t particleCount() const { return particles.size(); }

protected:
    void draw(Canvas& canvas, const Transform& toFrame) const override;

private:
    /// A value that differs from particle to particle by up to `variance` either way.
    struct Range {
        Range(const PropertyList& description, const std::string& key);

        float mean;
        float variance;
    };

    struct Particle {
        Vec2 position; // in the window
        Vec2 velocity;
        float size;
        float age;
        float life;
    };

    explicit ParticleSystem(const PropertyList& description);

    float pick(Range range);
    void emit();
    void advance(float seconds);

    SpriteFrame picture;
    float capacity;
    Range offsetX, offsetY, heading, speed, diameter, life;
    Vec2 gravity;

    std::vector<Particle> particles;
    float owed = 0;
    std::minstd_rand random;
};

} // namespace engine
