#pragma once

#include "engine/core/Time.h"
#include "engine/io/Audio.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Renderer.h"
#include "engine/io/Store.h"

namespace engine {

/// The outside world, as a host supplies it. All of it outlives the director.
struct Platform {
    Renderer& renderer;
    Audio& audio;
    Store& store;
    HttpClient& http;
    Clock& clock;
    std::filesystem::path resourceRoot; ///< the folder that the search paths lie in
};

} // namespace engine
