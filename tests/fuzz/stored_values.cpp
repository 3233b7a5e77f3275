#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVMain.h"
#include "tests/fuzz/OnlineGame.h"

// The start of the game on a store that may hold anything. The input is a key, a zero byte, its value, a zero
// byte, and so on.

namespace {

using namespace fuzz;

/// Those that carry a digest.
std::vector<StoredInt> checkedNumbers() {
    std::vector<StoredInt> numbers{
        stored::coins,      stored::bombs,         stored::escortCalls,   stored::lives,
        stored::revives,    stored::magnetCharges, stored::shieldCharges, stored::doubleCoinCharges,
        stored::totalScore, stored::unlockedLevel, stored::firstStartDone};
    for (int pilot = 1; pilot <= kPilotCount; ++pilot) {
        numbers.push_back(stored::pilotUnlocked(pilot));
        numbers.push_back(stored::pilotLevel(pilot));
    }
    return numbers;
}

void readAllChecked() {
    static const std::vector<StoredInt> numbers = checkedNumbers();
    for (const StoredInt& number : numbers)
        number.read();
    stored::serverDate.read();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness& game = []() -> Harness& {
        HarnessSetup setup = setupFor({});
        setup.responder = [](const HttpRequest&) {
            return R"({"ret":1000,"data":[],"timestamp":1718452800})";
        };
        return *new Harness(std::move(setup));
    }();

    for (Fields input(data, size); !input.isEmpty();) {
        std::string key = input.field();
        game.store.values[std::move(key)] = input.field();
    }
    game.restart();
    const Scene* logo = director().runningScene();
    require(game.waitUntil([&] { return director().runningScene() != logo; }), "the logo leads on");
    require(userData().getSelHero() >= 1 && userData().getSelHero() <= kPilotCount, "a pilot is selected");

    readAllChecked();
    const MemoryStore::Values once = game.store.values;
    readAllChecked();
    require(game.store.values == once, "a value that fails its digest is reset once");

    // Back to a launch on an empty store, so that every input leaves as much memory behind as it found, and
    // only a leak makes it leave more.
    game.store.values.clear();
    game.store.flushes.clear();
    game.http.requests.clear();
    game.host.calls.clear();
    game.host.events.clear();
    game.restart();
    return 0;
}
