#pragma once

#include "Classes/foundation/Prelude.h"

#include <typeinfo>

// Finds things in the running scene, as a player's eye would.

namespace cirrus::playtest {

/// Calls `visit` for a node and all below it, parents first and children in drawing order.
void forEachNode(Node& root, const std::function<void(Node&)>& visit);

/// All nodes of a class, shown or not.
template <class T>
std::vector<T*> findAll(Node& root = *director().runningScene()) {
    std::vector<T*> found;
    forEachNode(root, [&](Node& node) {
        if (auto* match = dynamic_cast<T*>(&node))
            found.push_back(match);
    });
    return found;
}

/// The first of them, or null.
template <class T>
T* find(Node& root = *director().runningScene()) {
    const std::vector<T*> found = findAll<T>(root);
    return found.empty() ? nullptr : found.front();
}

/// The first of them; an `Error` when there is none.
template <class T>
T& require(Node& root = *director().runningScene()) {
    if (T* found = find<T>(root))
        return *found;
    throw Error("no {} is on the screen", typeid(T).name());
}

/// The visible sprites of a frame of a loaded atlas.
std::vector<Sprite*> findPictures(std::string_view frame);
/// The last of them, which is the topmost, or null.
Sprite* findPicture(std::string_view frame);

/// The texts of the visible labels.
std::vector<std::string> shownTexts();
/// The values of the visible number labels.
std::vector<int> shownNumbers(Node& root = *director().runningScene());

/// Where a node's middle is in the window.
inline Vec2 centreOf(const Node& node) {
    return node.toWorld()(node.size().centre());
}

} // namespace cirrus::playtest
