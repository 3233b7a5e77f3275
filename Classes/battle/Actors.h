#pragma once

#include "Classes/foundation/Prelude.h"

#include <algorithm>

// What the layers that keep lists of actors have in common.

namespace cirrus {

/// The texture that pilots, enemies, bullets and items share.
inline constexpr std::string_view kBattleTexture = "hero.pvr.ccz";

/// Live actors, oldest first.
template <class T>
using Actors = std::vector<Ref<T>>;

/// Puts an actor into a list and under its parent.
template <class T>
T* enlist(Actors<T>& list, Node& parent, Ref<T> actor, int z = 0) {
    list.push_back(actor);
    return parent.add(std::move(actor), z);
}

/// The same, at a position.
template <class T>
T* enlistAt(Actors<T>& list, Node& parent, Ref<T> actor, Vec2 position, int z = 0) {
    actor->setPosition(position);
    return enlist(list, parent, std::move(actor), z);
}

/// Takes an actor out of its list and out of the scene. Unless someone holds it, it is gone on return.
template <class T>
void dismiss(Actors<T>& list, T& actor) {
    const Ref<T> held = &actor;
    if (const auto found = std::find(list.begin(), list.end(), &actor); found != list.end())
        list.erase(found);
    actor.removeFromParent();
}

/// The actors that pass a test, which each is given once and in order. The result is safe to walk while they
/// are dismissed.
template <class T, class Test>
Actors<T> those(const Actors<T>& list, Test test) {
    Actors<T> chosen;
    for (const Ref<T>& actor : list)
        if (test(*actor))
            chosen.push_back(actor);
    return chosen;
}

/// The first actor that passes a test, or null.
template <class T, class Test>
Ref<T> firstOf(const Actors<T>& list, Test test) {
    for (const Ref<T>& actor : list)
        if (test(*actor))
            return actor;
    return nullptr;
}

/// Holds or frees the actions and schedules of every actor of a list.
template <class T>
void setAllPaused(const Actors<T>& list, bool isOn) {
    for (const Ref<T>& actor : list)
        actor->setPaused(isOn);
}

} // namespace cirrus
