#include "service/Text.h"
#include "tests/fuzz/OnlineGame.h"

// The upload of a score, made from the stored name and a score text, and its reply, which nothing reads. The
// input is the name, a zero byte, the score, a zero byte, and the reply. An empty name is no login.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    static OnlineGame& game = *new OnlineGame({{stored::loggedIn.key, "1"}});
    Fields input(data, size);
    const std::string name = input.field();
    const std::string score = input.field();
    stored::accountName.save(name);
    const std::size_t sent = game.harness.http.requests.size();
    game.answer(input.rest(), [&] { registry().upLoadWorldScore(score); });
    if (name.empty()) {
        require(game.harness.http.requests.size() == sent, "a login without a name uploads nothing");
        game.restore({stored::accountName.key});
        return 0;
    }

    const std::string url = game.harness.http.requests.back().url;
    const std::string_view address = "http://service.test";
    require(url.starts_with(address), "the upload goes to the service");
    const auto segments = service::splitPath(std::string_view(url).substr(address.size()));
    require(segments && segments->size() == 13 && segments->at(7) == name && segments->at(9) == score,
            "the name and the score arrive as they are, each as one segment");
    game.restore({stored::accountName.key});
    return 0;
}
