/*
 * Reads and writes the store's texts; numbers take the same path as decimal digits. Each write
 * flushes at once unless `heldSaves` is above zero, and then the last `SaveTogether` to end
 * flushes. Reading can write too: a value that fails its digest is replaced on the spot.
 */
#include "Classes/foundation/StoredValues.h"

#include "Classes/foundation/Md5.h"
#include "Classes/foundation/Prelude.h"

namespace cirrus {
namespace {

int heldSaves = 0; ///< how many `SaveTogether` live

std::string readOrReset(const std::string& key, bool withDigest, const std::string& resetText) {
    const Store& store = platform().store;
    std::string text = store.get(key);
    if (!withDigest || agreesWithDigest(store, key))
        return text;
    // Saved with a fresh digest, so the next read agrees and doesn't reset again.
    saveUserData_String(key, resetText, true);
    return resetText;
}

} // namespace

std::string digestKey(const std::string& key) {
    return key + "_MD5";
}

bool agreesWithDigest(const engine::Store& store, const std::string& key) {
    const std::string digest = store.get(digestKey(key));
    // A value without a digest passes, so a key that was never saved isn't taken for an edited
    // one.
    return digest.empty() || digest == md5Hex(store.get(key));
}

SaveTogether::SaveTogether() {
    ++heldSaves;
}

SaveTogether::~SaveTogether() {
    // Inner holders only count down, so an `add` within a larger event can't flush half of it.
    if (--heldSaves == 0)
        platform().store.flush();
}

bool SaveTogether::isOpen() {
    return heldSaves > 0;
}

void saveUserData(const std::string& key, int value, bool withDigest) {
    saveUserData_String(key, std::to_string(value), withDigest);
}

int readUserData(const std::string& key, bool withDigest) {
    return leadingInt(readOrReset(key, withDigest, "0"));
}

void saveUserData_String(const std::string& key, const std::string& text, bool withDigest) {
    Store& store = platform().store;
    store.set(key, text);
    if (withDigest)
        store.set(digestKey(key), md5Hex(text));
    if (heldSaves == 0)
        store.flush();
}

std::string readUserData_String(const std::string& key, bool withDigest) {
    return readOrReset(key, withDigest, "");
}

int StoredInt::add(int amount) const {
    const SaveTogether once; // with the reset of a damaged value
    // With a `least` of 0, adding -5 to 3 stores 0; the sum is capped before the clamp, so it
    // can't overflow.
    const int sum = std::clamp(cappedSum(read(), amount), least, most);
    save(sum);
    return sum;
}

namespace stored {

StoredInt pilotUnlocked(int pilot) {
    return {fmt::format("hero{}unlock", pilot), kDigest};
}

StoredInt pilotLevel(int pilot) {
    return {fmt::format("hero{}lv", pilot), kDigest, 0, kTopUpgradeLevel};
}

StoredInt interaction(int rankingRow) {
    return {fmt::format("interaction_{}", rankingRow)};
}

StoredText interactionTime(int rankingRow) {
    return {fmt::format("interactionTime_{}", rankingRow)};
}

bool isLoggedIn() {
    return loggedIn.read() == 1 && !accountName.read().empty();
}

} // namespace stored
} // namespace cirrus
