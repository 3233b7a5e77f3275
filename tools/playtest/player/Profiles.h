#pragma once

#include "tools/playtest/harness/Harness.h"

// Circumstances for the game to be launched in.

namespace cirrus::playtest {

/// The store of a player who is past the tutorial and every guide, except where `stored` says otherwise.
inline MemoryStore::Values seasonedPlayer(MemoryStore::Values stored = {}) {
    for (const char* key :
         {"firstgame", "testMission", "selLVTeach", "heroSelTeach", "heroTeach", "shopTeach"})
        stored.emplace(key, "1");
    return stored;
}

/// A service that tells the time, and knows nothing else.
inline ScriptedHttp::Responder serviceAt(std::time_t moment) {
    return [moment](const HttpRequest&) {
        return fmt::format(R"({{"ret":1000,"data":[],"timestamp":{}}})", moment);
    };
}

} // namespace cirrus::playtest
