/*
 * Hands out one lasting id per key, drawing a new one only while the store holds none.
 */
#include "Classes/foundation/Host.h"

namespace cirrus {

std::string keptDeviceId(engine::Store& store, std::string_view key,
                         const std::function<std::string()>& draw) {
    if (store.get(key).empty()) {
        store.set(key, draw());
        store.flush();
    }
    return store.get(key);
}

} // namespace cirrus
