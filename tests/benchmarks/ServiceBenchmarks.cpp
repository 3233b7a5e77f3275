#include "service/Protocol.h"
#include "service/Text.h"
#include "tests/benchmarks/Measures.h"
#include "tests/support/ScratchFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <random>

// The stand-in service's requests that touch its database, at a million accounts, without the network.

namespace service {
namespace {

using namespace measures;

constexpr int kAccounts = 1'000'000;
constexpr std::string_view kRankingPath = "/ranking/getRanks/SkyGlider/worldlb/uid1/0/30";

/// A data folder whose accounts have each reached a score once. Made once, in one transaction, and with one
/// made-up hash for all, since hashing a million passwords would take hours.
class MillionAccounts {
public:
    MillionAccounts() {
        {
            const Protocol layingOut(options()); // as the service does
        }
        sqlite3* database = nullptr;
        sqlite3_open((folder / "service.sqlite").c_str(), &database);
        sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            database,
            "INSERT INTO accounts (name, password_hash, best_score, best_order) VALUES (?, ?, ?, ?)", -1,
            &insert, nullptr);
        std::mt19937 random(1);
        std::uniform_int_distribution<int> score(0, 10'000'000);
        constexpr std::string_view kHash = "$argon2id$v=19$m=19456,t=2,p=1$DKP7/"
                                           "fXqZl8yx4QsTiG5CA$q68wzJfxsKNPoB+5N5pl2XXxWJb5Ba0jXO1E4jOFJNU";
        for (int i = 0; i < kAccounts; ++i) {
            const std::string name = nameOf(i);
            sqlite3_bind_text(insert, 1, name.data(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, kHash.data(), int(kHash.size()), SQLITE_STATIC);
            sqlite3_bind_int(insert, 3, score(random));
            sqlite3_bind_int(insert, 4, i + 1);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw engine::Error("cannot fill the database: {}", sqlite3_errmsg(database));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw engine::Error("cannot fill the database: {}", sqlite3_errmsg(database));
        sqlite3_close(database);
    }

    static std::string nameOf(int account) { return fmt::format("p{}", account); }

    Options options() const { return {.dataFolder = folder.path, .keys = keys}; }

    Keys keys = Keys::generate();

private:
    ScratchFolder folder;
};

const MillionAccounts& millionAccounts() {
    static const MillionAccounts accounts;
    return accounts;
}

std::string ask(Protocol& protocol, std::string path) {
    return protocol.answer({.host = "127.0.0.1", .path = fmt::format("{}{}", kBasePath, path)}).body;
}

/// The best thirty of a million. To reach: `median_ms` under 20.
void serviceRanking(benchmark::State& state) {
    Protocol protocol(millionAccounts().options());
    std::vector<double> seconds;
    for ([[maybe_unused]] auto round : state)
        seconds.push_back(
            secondsTaken([&] { benchmark::DoNotOptimize(ask(protocol, std::string(kRankingPath))); }));
    state.counters["median_ms"] = 1000 * quantile(seconds, 0.5);
}
BENCHMARK(serviceRanking)->Iterations(21)->Unit(benchmark::kMillisecond);

/// A new best of one of a million accounts, which comes after all the others. To reach: `median_ms` under 20.
void serviceScoreUpload(benchmark::State& state) {
    const MillionAccounts& accounts = millionAccounts();
    Protocol protocol(accounts.options());
    std::vector<double> seconds;
    int round = 0;
    for ([[maybe_unused]] auto unused : state) {
        const std::string name = MillionAccounts::nameOf(round * 7919 % kAccounts);
        const std::string score = std::to_string(20'000'000 + round++);
        const std::string path = fmt::format("/ranking/score/SkyGlider/worldlb/{0}/{0}/{1}/{0}/{2}/null",
                                             name, score, scoreDigest(accounts.keys, name, score));
        seconds.push_back(secondsTaken([&] {
            if (ask(protocol, path) != R"({"ret":1000})")
                state.SkipWithError("the score was refused");
        }));
    }
    state.counters["median_ms"] = 1000 * quantile(seconds, 0.5);
}
BENCHMARK(serviceScoreUpload)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace service
