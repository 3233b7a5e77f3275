/*
 * Pins down what the level scripts queue. Each level is run with a fixed seed, and its spawns are
 * checked twice: against a readable table of totals, then against digests of the full list, which
 * also catch changes that leave the totals alone. Random parts are verified by replaying the same
 * seed in a separate generator, which gives both the number of draws a script made and the time
 * its swarm ends. A last test checks the level that is opened for a number out of range.
 */
#include "Classes/battle/ZVGame.h"
#include "Classes/foundation/Md5.h"
#include "Classes/foundation/UserData.h"
#include "Classes/levels/page1/Page1.h"
#include "tools/playtest/commands/Spawns.h"

#include <gtest/gtest.h>

namespace cirrus::playtest {
namespace {

using Spawns = std::vector<AddEnemyStruct>;

// The digests further down hold for this seed alone; another value means renewing them.
constexpr std::uint32_t kSeed = 42;

// Enemies queued one after another with a random gap between them. A count of 0 means that the
// level has no swarm, and endOfSwarm() then gives 0.
struct Swarm {
    float start = 0;
    int count = 0;
};

/// What a level queues. The enemies of its random columns are left out: each is a scout on a straight line,
/// and puts the last spawn off by half a second.
struct Totals {
    std::vector<int> levels;
    // The spawns outside the random columns. The counts in kinds and in moves each add up to it:
    // 12 + 70 = 82 in level 1.
    int records;
    int draws;
    int carriers;
    double lastSpawn;       ///< unless the swarm goes on for longer
    std::string_view kinds; ///< "kind:count ..."
    std::string_view moves; ///< "move:count ..."
    int randomColumns = 0;
    Swarm swarm;
};

// clang-format off
const std::vector<Totals> kTotals{
    {{kTestLv}, 87, 0, 2, 32.1, "0:18 1:12 4:29 5:26 7:2", "2:35 3:2 4:22 6:2 7:4 8:2 9:20"},
    {{1}, 82, 0, 4, 48.5, "0:12 5:70", "2:25 3:42 5:7 8:8"},
    {{2, 20}, 80, 0, 5, 45, "3:16 5:64", "5:80"},
    {{3}, 109, 0, 4, 56, "0:24 1:18 3:1 4:30 5:36", "0:12 2:16 3:63 8:18"},
    {{4, 22}, 105, 0, 5, 50, "1:63 3:42", "5:105"},
    {{5}, 84, 240, 4, 30, "0:4 5:80", "5:4 13:80", 0, {1, 80}},
    {{6, 24}, 140, 0, 3, 67.5, "5:56 6:84", "5:140"},
    {{7}, 110, 220, 0, 0, "0:110", "5:110", 0, {0, 110}},
    {{8, 26}, 155, 0, 2, 75, "0:31 6:124", "5:155"},
    {{9}, 229, 124, 6, 102.8, "0:68 1:108 2:2 3:5 4:11 5:28 6:7",
     "0:16 2:15 3:27 4:21 5:11 6:96 7:3 8:12 9:28", 4},
    {{10}, 180, 0, 3, 92.5, "5:35 7:109 9:36", "5:180"},
    {{11}, 128, 30, 3, 63.3, "0:33 1:42 3:4 4:8 5:34 6:1 7:5 8:1", "0:18 2:18 3:4 5:12 8:41 9:35"},
    {{12}, 110, 0, 3, 66.4, "0:23 1:12 3:6 4:12 5:57", "0:12 1:27 2:18 3:24 8:29"},
    {{13}, 229, 124, 10, 102.8, "0:50 1:108 2:20 3:4 4:11 5:28 6:6 8:2",
     "0:16 2:15 3:27 4:21 5:11 6:96 7:3 8:12 9:28", 4},
    {{14}, 109, 300, 4, 40, "0:3 3:6 5:100", "5:9 13:100", 0, {1, 100}},
    {{15, 34}, 155, 420, 3, 58, "1:140 2:10 9:5", "5:15 13:140", 0, {1, 140}},
    {{16}, 130, 106, 5, 85.5, "0:31 1:30 2:12 3:9 4:19 5:22 6:4 7:1 8:2", "2:25 3:21 6:27 7:3 8:16 9:38", 4},
    {{17}, 51, 50, 5, 68, "0:16 3:11 6:3 7:15 8:6", "8:51"},
    {{18, 36}, 190, 480, 3, 59, "0:160 2:6 3:4 6:5 7:4 8:5 9:6", "5:30 13:160", 0, {1, 160}},
    {{19, 37}, 95, 0, 6, 48.5, "0:42 3:5 5:48", "2:13 3:61 5:10 8:11"},
    {{21, 38}, 82, 0, 6, 34.5, "0:41 1:18 3:3 4:12 5:6 7:2", "0:12 2:19 3:24 8:27"},
    {{23, 39}, 127, 0, 8, 44.4, "0:19 1:36 2:24 4:36 6:1 7:2 8:9", "0:18 1:29 2:18 3:40 8:22"},
    {{25}, 30, 90, 0, 0, "9:30", "5:30", 0, {0, 30}},
    {{27}, 371, 212, 7, 149.8, "0:79 1:190 2:25 3:4 4:21 5:44 6:6 8:2",
     "0:20 2:15 3:48 4:30 5:12 6:185 7:5 8:12 9:44", 8},
    {{28}, 180, 0, 3, 87.5, "3:109 5:35 9:36", "5:180"},
    {{29, 42}, 155, 30, 7, 50.3, "0:31 1:24 2:27 4:9 5:28 6:1 7:5 8:3 9:27", "0:24 2:24 3:10 5:9 8:53 9:35"},
    {{30}, 114, 330, 4, 30, "0:4 1:110", "5:4 13:110", 0, {1, 110}},
    {{31}, 461, 212, 15, 149.8, "0:79 1:190 2:25 3:4 4:21 5:44 6:6 8:2 9:90",
     "0:20 2:51 3:102 4:30 5:12 6:185 7:5 8:12 9:44", 8},
    {{32}, 139, 390, 4, 40, "0:3 1:130 3:6", "5:9 13:130", 0, {1, 130}},
    {{33}, 291, 162, 9, 96.5, "0:39 1:30 2:106 3:9 4:19 5:34 6:6 7:1 8:2 9:45",
     "2:40 3:141 6:31 7:3 8:18 9:58", 6},
    {{35, 45}, 140, 40, 5, 76.06, "3:2 6:3 7:19 8:17 9:99", "2:12 3:87 8:41"},
    {{40}, 200, 600, 0, 0, "9:200", "13:200", 0, {1, 200}},
    {{41}, 414, 248, 7, 164.8, "0:86 1:211 2:27 3:4 4:26 5:52 6:6 8:2",
     "0:22 2:15 3:56 4:32 5:12 6:207 7:6 8:12 9:52", 10},
    {{43}, 504, 248, 17, 164.8, "0:86 1:211 2:27 3:4 4:26 5:52 6:6 8:2 9:90",
     "0:22 2:51 3:110 4:32 5:12 6:207 7:6 8:12 9:52", 10},
    {{44}, 303, 190, 9, 101.5, "0:43 1:30 2:108 3:9 4:19 5:40 6:6 7:1 8:2 9:45",
     "2:40 3:141 6:33 7:3 8:18 9:68", 7},
    {{46}, 104, 300, 4, 30, "0:4 2:100", "5:4 13:100", 0, {1, 100}},
    {{47}, 109, 300, 4, 40, "0:3 2:100 3:6", "5:9 13:100", 0, {1, 100}},
    {{48}, 185, 510, 3, 58, "0:50 1:30 2:40 3:30 9:35", "5:15 13:170", 0, {1, 170}},
};
// clang-format on

Random seeded() {
    Random random;
    random.seed(kSeed);
    return random;
}

/// How many draws a script has just made. The runner's own set-up makes one more.
int drawsOfScript() {
    constexpr int kTooMany = 10'000;
    // Reading the next value advances the shared generator, so this must run once for each level,
    // straight after its spawns were made.
    const std::int32_t upcoming = director().random().next();
    Random replay = seeded();
    // Counts the values that come before the upcoming one in a fresh sequence. For level 5 that is
    // 241: its 240 draws and the one of the set-up. The limit ends the search if the value never
    // turns up.
    int made = 0;
    while (made < kTooMany && replay.next() != upcoming)
        ++made;
    return made - 1;
}

/// The first draw for each of a swarm's enemies is the gap behind it.
double endOfSwarm(const Totals& totals) {
    Random replay = seeded();
    double time = totals.swarm.start;
    // Starts at 1 because 80 enemies have 79 gaps between them. In the rows with a swarm, the
    // swarm accounts for all the draws, so the division is exact: level 5 has 240 / 80 = 3 for
    // each enemy, of which the first is the gap and two are skipped.
    for (int enemy = 1; enemy < totals.swarm.count; ++enemy) {
        time += replay.fraction();
        for (int draw = 1; draw < totals.draws / totals.swarm.count; ++draw)
            replay.next();
    }
    return time;
}

// The map yields its keys in ascending order, so the text can be compared as a whole. Zero counts
// are dropped because the caller starts with an entry that may cancel out to nothing.
std::string listed(const std::map<int, int>& counts) {
    std::string text;
    for (const auto& [value, count] : counts)
        if (count != 0)
            text += fmt::format("{}{}:{}", text.empty() ? "" : " ", value, count);
    return text;
}

// Each random column holds 5 to 10 enemies. A queue shorter than the records makes inColumns
// negative and returns here, so back() below is never called on an empty list.
void expectTotals(const Spawns& spawns, const Totals& totals) {
    const int inColumns = static_cast<int>(spawns.size()) - totals.records;
    ASSERT_GE(inColumns, 5 * totals.randomColumns);
    ASSERT_LE(inColumns, 10 * totals.randomColumns);

    // Starting below zero by the number of column enemies cancels them out as they are counted,
    // since each is a scout on a straight line.
    std::map<int, int> kinds{{kEnemyScout, -inColumns}};
    std::map<int, int> moves{{kMoveLine, -inColumns}};
    int carriers = 0;
    for (const AddEnemyStruct& spawn : spawns) {
        ++kinds[spawn.type];
        ++moves[spawn.move.type];
        carriers += spawn.itemCount != ItemCounts{} ? 1 : 0;
    }
    EXPECT_EQ(listed(kinds), totals.kinds);
    EXPECT_EQ(listed(moves), totals.moves);
    EXPECT_EQ(carriers, totals.carriers);
    // With 30 enemies in its columns, level 9 would end at 102.8 + 30 * 0.5 = 117.8. Where there
    // is a swarm, the later of the two ends counts.
    EXPECT_NEAR(spawns.back().time, std::max(totals.lastSpawn + 0.5 * inColumns, endOfSwarm(totals)), 0.001);
}

TEST(Scripts, EveryLevelQueuesItsTotals) {
    Harness game;
    std::set<int> covered;
    for (const Totals& totals : kTotals) {
        for (const int level : totals.levels) {
            SCOPED_TRACE(fmt::format("level {}", level));
            expectTotals(spawnsOf(game, level, kNominalSize, kSeed), totals);
            EXPECT_EQ(drawsOfScript(), totals.draws);
            covered.insert(level);
        }
    }
    // A set, so a level listed twice cannot hide one that is absent. The extra one is kTestLv.
    EXPECT_EQ(covered.size(), kLevelCount + 1);
}

// Totals miss a shifted lane, two swapped draws, or a tie that falls the other way. When this fails, compare
// `playtest spawns --window 640x1136 --seed 42` before and after; if the change is meant, renew the digest.
TEST(Scripts, NoSpawnChangesUnnoticed) {
    // One digest covers a run of levels joined in order, so a mismatch tells the page and not the
    // level.
    struct Page {
        int first;
        int last;
        std::string_view digest;
    };
    Harness game;
    for (const Page& page : {
             Page{kTestLv, kTestLv, "4b618ba867487f41970cc84dfb6b217e"},
             Page{1, 16, "7a6dfedf396ebbc3c13e58de664ba1a1"},
             Page{17, 32, "6ffe0e8e9aea34e2d43d88a0df74dad0"},
             Page{33, 48, "fa57e87f03ed1bb459c47ac96d883c61"},
         }) {
        std::string csv;
        for (int level = page.first; level <= page.last; ++level)
            csv += spawnsAsCsv(spawnsOf(game, level, {640, 1136}, kSeed));
        EXPECT_EQ(md5Hex(csv), page.digest) << "levels " << page.first << " to " << page.last;
    }
}

TEST(LevelFactory, AnUnknownLevelPlaysTheFirst) {
    Harness game;
    for (const int level : {0, -2, kLevelCount + 1}) {
        // Has to be set before the scene is made, as the scene picks its level from it.
        userData().curLv = level;
        game.open(ZVGame::scene());
        EXPECT_EQ(registry().lvLayer, &require<ZVLvLayer_Lv1>()) << level;
    }
}

} // namespace
} // namespace cirrus::playtest
