#include "service/Limits.h"

#include <gmock/gmock.h>

namespace service {
namespace {

using namespace std::chrono_literals;

TEST(Recent, KeepsSoManyForSoLongAndForgetsTheLongestUnchangedFirst) {
    Recent<int> kept(3, 10s);
    const Moment start;
    for (const char* text : {"a", "b", "c"})
        kept.change(text, start) = 1;
    kept.change("a", start + 1s) = 2;
    kept.change(std::string(100'000, 'd'), start + 2s) = 3;

    EXPECT_EQ(kept.find("b", start + 2s), nullptr) << "more were kept than the most";
    ASSERT_NE(kept.find("a", start + 2s), nullptr);
    EXPECT_EQ(*kept.find("a", start + 2s), 2);
    EXPECT_NE(kept.find("c", start + 9s), nullptr);
    EXPECT_EQ(kept.find("c", start + 10s), nullptr) << "one was kept beyond its time";
    EXPECT_NE(kept.find("a", start + 10s), nullptr) << "a change did not count";
    EXPECT_EQ(kept.find("a", start + 11s), nullptr);
    EXPECT_EQ(*kept.find(std::string(100'000, 'd'), start + 11s), 3);
    kept.forget(std::string(100'000, 'd'));
    EXPECT_EQ(kept.find(std::string(100'000, 'd'), start + 11s), nullptr);
}

} // namespace
} // namespace service
