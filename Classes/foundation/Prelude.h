#pragma once

#include "engine/Engine.h"

namespace cirrus {

using namespace engine;

/// Makes an object and runs its `init`, whose virtual calls a constructor couldn't make.
template <class T, class... Args>
Ref<T> makeInitialised(Args&&... args) {
    Ref<T> made = make<T>();
    made->init(std::forward<Args>(args)...);
    return made;
}

/// A new scene that holds one layer.
inline Ref<Scene> sceneOf(Ref<Node> layer, int tag = Node::kNoTag) {
    auto scene = make<Scene>();
    scene->add(std::move(layer), 0, tag);
    return scene;
}

} // namespace cirrus
