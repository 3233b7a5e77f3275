/*
 * Collects the enemies that a level's script queues, and writes them as text with one line for
 * each.
 */
#include "tools/playtest/commands/Spawns.h"

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/ZVLvLayer.h"
#include "Classes/foundation/UserData.h"
#include "Classes/levels/TutorialWaves.h"

#include <fmt/format.h>

namespace cirrus::playtest {

std::vector<AddEnemyStruct> spawnsOf(Harness& game, int level, Size window, std::uint32_t seed) {
    userData().curLv = level;
    game.open(ZVGame::scene());

    director().setDesignSize(window);
    // Seeded after the scene has opened and right before the layer is made, so that random numbers
    // drawn while opening can't shift the ones the script gets.
    director().random().seed(seed);
    const Ref<ZVLvLayer> layer = ZVLvLayer::createLvLayer();
    if (level == kTestLv) {
        levels::Script script(*layer);
        levels::tutorialWaves(script);
    }
    return layer->queue();
}

std::string spawnsAsCsv(std::span<const AddEnemyStruct> spawns) {
    // The last placeholder below joins the whole of itemCount, which fills drop0 to drop2, so this
    // header has to change with that array's length.
    std::string csv = "time,x,y,kind,life,move,amplitude,targetX,targetY,drop0,drop1,drop2\n";
    for (const AddEnemyStruct& spawn : spawns) {
        const MoveStruct& move = spawn.move;
        csv += fmt::format("{:.4f},{:.4f},{:.4f},{},{},{},{:.4f},{:.4f},{:.4f},{}\n", spawn.time,
                           spawn.position.x, spawn.position.y, int{spawn.type}, spawn.life, int{move.type},
                           move.amplitude, move.targetX, move.targetY, fmt::join(spawn.itemCount, ","));
    }
    return csv;
}

} // namespace cirrus::playtest
