/*
 * Flies one battle on the autopilot and sums it up, with a digest by which two runs can be
 * compared. `playBattle` sets the game up, and after each step the `Observer` brings the report up
 * to date before a screenshot may be taken. The report thus keeps the last state seen while the
 * battle still existed.
 */
#include "tools/playtest/commands/Battle.h"

#include "Classes/foundation/Numbers.h"
#include "Classes/screens/ZVMain.h"
#include "tools/playtest/player/Autopilot.h"

#include <bit>

namespace cirrus::playtest {
namespace {

constexpr int kStepsBetweenShots = 3 * kStepsPerSecond;

/// Keeps a report up to date with the running battle.
class Observer {
public:
    explicit Observer(BattleReport& kept) : report(kept) {}

    void noteStep() {
        ++report.steps;
        const GameControl& battle = registry();
        if (!battle.game) // The tutorial leaves by itself.
            return;
        const ZVBaseHero& pilot = *battle.hero;
        report.isWon = battle.gameState == kGameStateWin;
        report.coins = battle.game->GetCoin();
        report.score = cappedSum(battle.game->GetEnemyScore(), battle.game->crystalScore);
        const bool isHit = pilot.isProtected() || pilot.isDead();
        // Counts only the change from unhit to hit, so no, yes, yes, no, yes makes two hits. The
        // exchange has to stand first: behind `isHit` it would be skipped when the protection
        // ends, and later hits would be missed.
        if (!std::exchange(wasHit, isHit) && isHit)
            ++report.hits;

        mix(report.coins);
        mix(report.score);
        mix(std::bit_cast<int>(pilot.life()));
        mixPlace(pilot);
        for (const Ref<ZVBaseEnemy>& enemy : battle.lvLayer->enemies())
            mixPlace(*enemy);
        for (const Ref<ZVBulletBase>& bullet : battle.bulletControl->enemyBullets())
            mixPlace(*bullet);
    }

private:
    // An FNV-1a step on a whole 32-bit word instead of a byte. The result depends on the order of
    // the values, so changing what is mixed, or when, changes every digest.
    void mix(int value) {
        constexpr std::uint64_t kFnvPrime = 0x100000001b3;
        report.digest = (report.digest ^ static_cast<std::uint32_t>(value)) * kFnvPrime;
    }

    void mixPlace(const Node& node) {
        mix(std::bit_cast<int>(node.x()));
        mix(std::bit_cast<int>(node.y()));
    }

    BattleReport& report;
    bool wasHit = false;
};

} // namespace

BattleReport playBattle(const HarnessSetup& setup, Sortie sortie, const std::filesystem::path& shotsFolder) {
    Harness game(setup);
    game.open(ZVMain::scene()); // which hands out the first supplies
    // Seeded only now, so that random numbers drawn while the menu opened don't shift those of the
    // battle.
    director().random().seed(setup.seed);
    openBattle(game, sortie);

    BattleReport report{sortie};
    Observer observer(report);
    Autopilot(game).flyToTheEnd([&] {
        observer.noteStep();
        // `noteStep` has already counted this step, so the first shot comes after three seconds,
        // as battle-0003s.png.
        if (!shotsFolder.empty() && report.steps % kStepsBetweenShots == 0)
            game.saveScreenshot(shotsFolder /
                                fmt::format("battle-{:04}s.png", report.steps / kStepsPerSecond));
    });
    return report;
}

// The digest is written as a string of 16 hex digits, since many JSON readers hold numbers as
// doubles, which are exact only up to 53 bits.
std::string reportAsJson(const BattleReport& report) {
    return fmt::format(
        R"({{"level":{},"pilot":{},"upgrade":{},"outcome":"{}","steps":{},"coins":{},"score":{},)"
        R"("hits":{},"digest":"{:016x}"}})",
        report.sortie.level, report.sortie.pilot, report.sortie.upgrade, report.isWon ? "won" : "lost",
        report.steps, report.coins, report.score, report.hits, report.digest);
}

} // namespace cirrus::playtest
