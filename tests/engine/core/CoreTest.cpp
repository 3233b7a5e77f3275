/*
 * Checks the parts of the engine that need no scene: the number of steps for each frame, the
 * random sequence, the splitting and escaping of UTF-8, and the log that uses this escaping.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(FramePacer, KeepsTheGamesSpeedOnEveryDisplay) {
    for (const int hertz : {30, 50, 60, 75, 144}) {
        FramePacer pacer;
        int steps = 0;
        // 100 s at any rate must give 6000 steps, be it 3000 frames with two each or 14400 with
        // fewer than one on average.
        for (int frame = 0; frame < 100 * hertz; ++frame)
            steps += pacer.stepsAfter(1.0 / hertz);
        EXPECT_NEAR(steps, 100 * kStepsPerSecond, 1) << hertz << " Hz";
    }
}

TEST(FramePacer, TakesOneStepAFrameDespiteJitterAndDropsAStall) {
    FramePacer pacer;
    // Merely adding up time would give no step for the first frame, which is 0.9 of a step long.
    for (int frame = 0; frame < 100; ++frame)
        EXPECT_EQ(pacer.stepsAfter((frame % 2 == 0 ? 0.9 : 1.1) / 60), 1);
    EXPECT_EQ(pacer.stepsAfter(30), FramePacer::kMostStepsPerFrame);
    // Had the rest of the 30 s been kept, this frame would have to catch up as well.
    EXPECT_EQ(pacer.stepsAfter(1.0 / 60), 1);
}

TEST(Random, FollowsTheSystemsFortyEightBitGenerator) {
    Random random;
    random.seed(0x12345678);
    srand48(0x12345678);
    for (int draw = 0; draw < 5; ++draw) {
        // Must not use up a number of the seeded sequence.
        random.entropy();
        EXPECT_EQ(random.next(), lrand48());
    }
    EXPECT_EQ(Random().next(), Random().next());
}

TEST(Utf8, SplitsCharactersAndReplacesEachStrayByte) {
    // Every byte that belongs to no character gives one U+FFFD of its own, and reading resumes at
    // the next byte, so the slash after C0 AF survives.
    const std::vector<std::pair<std::string_view, std::u32string>> cases{
        {"aé云😀", U"aé云😀"},
        {"\xE4\xBA", U"\uFFFD\uFFFD"},                     // cut short
        {"\xC0\xAF/", U"\uFFFD\uFFFD/"},                   // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond the last character
    };
    for (const auto& [text, expected] : cases) {
        std::u32string codes;
        for (const utf8::Character& character : utf8::characters(text))
            codes += character.code;
        EXPECT_EQ(codes, expected);
    }
}

TEST(Utf8, EscapesControlsAndStrayBytesAndKeepsTheRest) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"云 Lark é😀", "云 Lark é😀"},
        {"line\r\nnext\ttab", "line\\r\\nnext\\ttab"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        {"\xC2\x9B"
         "31m",
         "\\u009b31m"}, // the one-character escape
        {"\x9B\xFFok", "\\x9b\\xffok"},
        {"a\\x1b", "a\\\\x1b"}, // a backslash that was there stays apart from an escape
        {std::string_view("nul\0", 4), "nul\\x00"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(utf8::escaped(text), expected);
}

TEST(Log, EscapesEachLine) {
    std::string seen;
    logSink = [&seen](std::string_view line) { seen = line; };
    logLine("reply:\n{}", "\x1b]0;title\x07");
    // The sink is global and refers to `seen`, so it must go before `seen` does.
    logSink = nullptr;
    EXPECT_EQ(seen, "reply:\\n\\x1b]0;title\\x07");
}

} // namespace
} // namespace engine
