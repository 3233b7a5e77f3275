/*
 * Plays invented histories of refused requests to Reports and compares the lines it gives with
 * those expected. The time comes with each event and not from a clock, so minutes and hours pass
 * without waiting. linesOf() makes a new Reports for each history, so the cases share no counts.
 */
#include "service/Reports.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace service {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using Refusal = Reports::Refusal;

constexpr Refusal kSign = Refusal::Signature;
constexpr Refusal kBusy = Refusal::NoHashingPlace;

/// A refusal, so long after the history began.
struct Event {
    Refusal refusal;
    std::string client;
    // Events are played in the order in which they are written, so this should not go back within
    // a history.
    std::chrono::milliseconds at;
};

std::vector<std::string> linesOf(const std::vector<Event>& events) {
    std::vector<std::string> lines;
    // Each line is copied into a string, since the view may not outlive the call. The vector is
    // declared first, so it is there as long as the callback can write to it.
    Reports reports([&](std::string_view line) { lines.emplace_back(line); });
    // Only the distances between events matter here, so any fixed point will do for a start.
    const Instant start;
    for (const auto& [refusal, client, at] : events)
        reports.refused(refusal, client, start + at);
    return lines;
}

/// A wrong signature from each of so many clients, numbered from the first.
std::vector<Event> fromEach(int first, int count, std::chrono::milliseconds at) {
    std::vector<Event> events;
    for (int i = first; i < first + count; ++i)
        events.push_back({kSign, fmt::format("10.0.{}.{}", i / 256, i % 256), at});
    return events;
}

// Joins histories as well as lists of matchers. The first is taken by value, since it is extended
// and returned.
template <class T>
std::vector<T> operator+(std::vector<T> first, const std::vector<T>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

constexpr std::string_view kWrongSignature =
    "a sent 1 request with a wrong signature or score digest, answered 1005: usually the player's keys are "
    "not this service's, which sourcing this service's keys file again before starting the game mends";
constexpr std::string_view kTurnedAway =
    "a sent 1 login or registration that found no place to wait for its hash, answered 503, as addresses "
    "hashed less lately held all the places: usually a flood from many addresses";

TEST(Reports, TellOfAClientAtOnceThenAtMostOnceAMinuteWithTheCountSince) {
    // Nothing but a refusal makes linesOf() call Reports, so what was held back is told when a
    // later refusal comes. In "more after it" the first is told at once; those at 1, 2 and 150 s
    // make the 3 of the second line, and 150 s are told as 2 min. In the last case 28 clients come
    // within the minute: 20 are named, and the other 8 are counted in one line when "b" comes at
    // 60 s.
    const struct {
        const char* what;
        std::vector<Event> history;
        std::vector<Matcher<const std::string&>> lines;
    } cases[] = {
        {"one refusal", {{kSign, "a", 0ms}}, {Eq(kWrongSignature)}},
        {"one turned away", {{kBusy, "a", 0ms}}, {Eq(kTurnedAway)}},
        {"more within the minute",
         {{kSign, "a", 0ms}, {kSign, "a", 1s}, {kSign, "a", 59'999ms}},
         {StartsWith("a sent 1 request")}},
        {"more after it",
         {{kSign, "a", 0ms}, {kSign, "a", 1s}, {kSign, "a", 2s}, {kSign, "a", 150s}},
         {StartsWith("a sent 1 request"),
          StartsWith(
              "a sent 3 requests with a wrong signature or score digest in the 2 min since the last line "
              "about it, answered 1005: usually")}},
        {"each client its own",
         {{kSign, "a", 0ms}, {kSign, "b", 1s}, {kSign, "a", 2s}, {kSign, "b", 3s}},
         {StartsWith("a sent 1 request"), StartsWith("b sent 1 request")}},
        {"both kinds in one line",
         {{kBusy, "a", 0ms}, {kSign, "a", 1s}, {kBusy, "a", 61s}},
         {StartsWith("a sent 1 login"),
          AllOf(StartsWith("a sent 1 request with a wrong signature or score digest in the 1 min"),
                HasSubstr("1005: usually"),
                HasSubstr("; and 1 login or registration that found no place to wait for its hash in the 1 "
                          "min since the last line about it, answered 503"))}},
        {"each reason its own count",
         {{Refusal::NameWaits, "a", 0ms},
          {Refusal::NameWaits, "a", 1s},
          {Refusal::SignUpsSpent, "a", 2s},
          {Refusal::Displaced, "a", 3s},
          {Refusal::NameWaits, "a", 61s}},
         {StartsWith("a sent 1 login for a name that waits after wrong passwords, answered 429"),
          AllOf(
              StartsWith("a sent 1 login or registration that gave its place up to a newcomer in the 1 min "
                         "since the last line about it, answered 503"),
              HasSubstr(
                  "; and 2 logins for names that wait after wrong passwords in the 1 min since the last "
                  "line about it, answered 429"),
              HasSubstr("; and 1 registration beyond its address's accounts for the hour in the 1 min since "
                        "the last line about it, answered 429"))}},
        {"20 lines a minute, then one for the rest",
         fromEach(0, 25, 0ms) + fromEach(25, 3, 30s) + std::vector<Event>{{kSign, "b", 60s}},
         std::vector<Matcher<const std::string&>>(20, StartsWith("10.0.0.")) +
             std::vector<Matcher<const std::string&>>{Eq("8 more refused requests in the last 1 min, from "
                                                         "clients that no line names: at most 20 lines "
                                                         "a minute name them"),
                                                      StartsWith("b sent 1 request")}},
    };
    for (const auto& [what, history, lines] : cases)
        EXPECT_THAT(linesOf(history), ElementsAreArray(lines)) << what;
}

TEST(Reports, KeepSoManyClientsAndCountTheUnsaidRefusalsOfThoseForgottenWithTheRest) {
    // A client told of, with one refusal unsaid, and then so many others that it is forgotten.
    std::vector<Event> history{{kSign, "a", 0ms}, {kSign, "a", 1s}};
    // Ten more than are kept, so "a", not heard of since its second refusal, is surely among the
    // forgotten.
    constexpr int kOthers = Reports::kMostClients + 10;
    // One every 3 s makes 20 a minute, just as many as may be named, so none of them loses its
    // line to that limit.
    for (int i = 0; i < kOthers; ++i)
        history.push_back({kBusy, fmt::format("10.1.{}.{}", i / 256, i % 256), 1min + i * 3s});
    const auto end = 1min + kOthers * 3s;
    history.push_back({kSign, "a", end});
    history.push_back({kSign, "c", end + 1min});

    const std::vector<std::string> lines = linesOf(history);
    // One line for "a", one for each of the others, then "a" again, the line for the rest, and
    // "c".
    ASSERT_EQ(lines.size(), kOthers + 4);
    // A remembered client would be told of with 2 requests and the time since its last line. The
    // full text for a first refusal shows that it counts as new.
    EXPECT_EQ(lines[kOthers + 1], kWrongSignature) << "the client was remembered";
    // This is the refusal of "a" at 1 s, which no line had told when the client was forgotten.
    EXPECT_THAT(lines[kOthers + 2], StartsWith("1 more refused request in the last 1 min"));
    EXPECT_THAT(lines[kOthers + 3], StartsWith("c sent 1 request"));
}

} // namespace
} // namespace service
