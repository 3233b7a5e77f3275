#pragma once

#include "Classes/foundation/StoredValues.h"
#include "tools/playtest/harness/Harness.h"

#include <set>

// Circumstances for the game to be launched in.

namespace cirrus::playtest {

/// The store of a player who is past the tutorial and every guide, except where `stored` says otherwise.
inline MemoryStore::Values seasonedPlayer(MemoryStore::Values stored = {}) {
    for (const char* key :
         {"firstgame", "testMission", "selLVTeach", "heroSelTeach", "heroTeach", "shopTeach"})
        stored.emplace(key, "1");
    return stored;
}

/// The keys of some stored values, with their digests.
template <class... Value>
std::set<std::string> keysOf(const Value&... values) {
    std::set<std::string> keys;
    const auto note = [&](const auto& value) {
        keys.insert(value.key);
        if (value.withDigest)
            keys.insert(digestKey(value.key));
    };
    (note(values), ...);
    return keys;
}

/// A service that tells the time, and knows nothing else.
inline ScriptedHttp::Responder serviceAt(std::time_t moment) {
    return [moment](const HttpRequest&) {
        return fmt::format(R"({{"ret":1000,"data":[],"timestamp":{}}})", moment);
    };
}

} // namespace cirrus::playtest
