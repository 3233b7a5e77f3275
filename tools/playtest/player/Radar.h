#pragma once

#include "Classes/battle/Actors.h"

namespace cirrus::playtest {

/// Something that was seen, and how far it moved since the step before.
struct Blip {
    Ref<Node> node;
    Vec2 position;
    Vec2 velocity;

    Vec2 positionAfter(float steps) const { return position + velocity * steps; }
};

/// Follows one list of actors from step to step, as an eye would: it knows their speeds only from watching.
class Radar {
public:
    template <class T>
    void sweep(const Actors<T>& actors) {
        std::swap(seen, seenBefore);
        seen.clear();
        // Both lists are oldest first, so one walk matches them.
        auto before = seenBefore.begin();
        for (const Ref<T>& actor : actors) {
            while (before != seenBefore.end() && before->node.get() != actor.get())
                ++before;
            const Vec2 place = actor->position();
            seen.push_back({actor, place, before == seenBefore.end() ? Vec2{} : place - before->position});
        }
    }

    const std::vector<Blip>& blips() const { return seen; }

private:
    std::vector<Blip> seen;
    std::vector<Blip> seenBefore;
};

} // namespace cirrus::playtest
