/*
 * Sends requests over real sockets to a peer on this computer that gives one canned answer, or
 * none at all. Each request carries a number chosen by the caller, and polling brings its reply
 * back under that number. A failed transfer arrives as a reply too, with an empty body, so the
 * tests can wait for successes and failures in the same way.
 */
#include "engine/io/CurlHttpClient.h"

#include "tests/support/LoopbackPeer.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using namespace testing;

// The wait has no limit of its own: a request that never gets a reply hangs the test, so callers
// rely on the client's time limits. The sleep comes only after an empty poll.
HttpReply nextReply(HttpClient& client) {
    for (;; std::this_thread::sleep_for(1ms))
        if (auto reply = client.poll())
            return *reply;
}

// The read limit of one second is what ends the wait for a peer that never answers.
std::string fetch(const std::string& url) {
    CurlHttpClient client({.connect = 5s, .read = 1s});
    client.send(1, {url, ""});
    return nextReply(client).body;
}

TEST(CurlHttpClient, PostsThePathAsGivenAndBypassesProxiesOnThisComputer) {
    // The proxy address differs from the peer's, so a client that followed the variable would not
    // reach the peer.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    LoopbackPeer peer(LoopbackPeer::answerWith("hello"));
    CurlHttpClient client;
    // Tidying this path would collapse "/a/.." and decode the escapes. A signed request needs the
    // exact bytes, so they must arrive unchanged.
    client.send(7, {peer.url() + "/a/../%2E/b%2Fc", "sign=1"});

    EXPECT_THAT(nextReply(client), FieldsAre(7, "hello", HttpOutcome::Answered, 200, 0s, _));
    EXPECT_THAT(peer.request(),
                AllOf(StartsWith("POST /a/../%2E/b%2Fc HTTP/1.1\r\n"), EndsWith("\r\n\r\nsign=1")));
    // One request gives exactly one reply.
    EXPECT_FALSE(client.poll());
    unsetenv("http_proxy");
}

TEST(CurlHttpClient, DeliversWholeBodiesWhateverTheStatusAndNothingOfAFailedTransfer) {
    // A body of exactly this size must arrive whole, and one byte more must give nothing. The
    // larger answer states no length, so its size shows only as it comes in.
    const std::string largest(CurlHttpClient::kMostReplyBytes, 'x');
    const struct {
        const char* what;
        std::optional<std::string> answer;
        std::string body;
    } cases[] = {
        {"error page", LoopbackPeer::answerWith("gone", "404 Not Found"), "gone"},
        {"redirect", LoopbackPeer::answerWith("moved", "302 Found\r\nLocation: http://127.0.0.1:1/"),
         "moved"},
        {"largest", LoopbackPeer::answerWith(largest), largest},
        {"too large", "HTTP/1.1 200 OK\r\n\r\n" + largest + "x", ""},
        {"cut off", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf", ""},
        {"not HTTP", "220 mail ready\r\n", ""},
        {"silent", std::nullopt, ""},
    };
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the largest body. The temporary
    // peer lives until the end of the statement, and so outlasts the fetch.
    for (const auto& [what, answer, body] : cases)
        EXPECT_TRUE(fetch(LoopbackPeer(answer).url()) == body) << what;
}

// Only a single field of plain digits counts, with spaces around it allowed: "7" gives 7 s, but
// "12s", "+5", a date or two fields give 0. Twenty nines overflow 64 bits and also give 0. The
// last answer breaks off after 4 of its 10 bytes, and a failed transfer passes on no wait.
TEST(CurlHttpClient, TakesTheWaitOfARetryAfterOnlyInWholeSeconds) {
    const auto holdingBack = [](const std::string& fields) {
        return "HTTP/1.1 429 Too Many Requests\r\n" + fields + "Content-Length: 0\r\n\r\n";
    };
    const struct {
        std::string answer;
        std::chrono::seconds wait;
    } cases[] = {
        {holdingBack("Retry-After: 7\r\n"), 7s},
        {holdingBack("retry-after:   900  \r\n"), 900s},
        {holdingBack("Retry-After: 0\r\n"), 0s},
        {holdingBack(""), 0s},
        {holdingBack("Retry-After: Fri, 31 Dec 2100 23:59:59 GMT\r\n"), 0s},
        {holdingBack("Retry-After: 12s\r\n"), 0s},
        {holdingBack("Retry-After: -5\r\n"), 0s},
        {holdingBack("Retry-After: +5\r\n"), 0s},
        {holdingBack("Retry-After: 1.5\r\n"), 0s},
        {holdingBack("Retry-After: 99999999999999999999\r\n"), 0s},
        {holdingBack("Retry-After: 5\r\nRetry-After: 9\r\n"), 0s},
        {LoopbackPeer::answerWith("", "503 Service Unavailable\r\nRetry-After: 3"), 3s},
        {"HTTP/1.1 503 Service Unavailable\r\nRetry-After: 3\r\nContent-Length: 10\r\n\r\nhalf", 0s},
    };
    for (const auto& [answer, wait] : cases) {
        const LoopbackPeer peer(answer);
        CurlHttpClient client({.connect = 5s, .read = 1s});
        client.send(1, {peer.url(), ""});
        EXPECT_EQ(nextReply(client).retryAfter, wait) << answer;
    }
}

TEST(CurlHttpClient, AnswersUnreachableAddressesAndOtherProtocolsWithAnEmptyBody) {
    const ScratchFolder folder;
    // The file does exist, so an empty body means that the protocol was refused, not that the file
    // was missing.
    const std::string file = "file://" + folder.write("secret", "secret").string();
    for (const std::string& url :
         {std::string("http://127.0.0.1:1/"), std::string("http://"), std::string(), file})
        EXPECT_EQ(fetch(url), "") << url;
}

// Were the silent peer waited for, this would run into the test's own time limit.
TEST(CurlHttpClient, ASilentPeerHoldsUpNeitherOtherRequestsNorQuitting) {
    const LoopbackPeer silent(std::nullopt);
    const LoopbackPeer prompt(LoopbackPeer::answerWith("here"));
    // Declared after both peers, the client is destroyed first, with request 1 still open and an
    // hour left on its limits.
    CurlHttpClient client({.connect = 1h, .read = 1h});
    client.send(1, {silent.url(), ""});
    client.send(2, {prompt.url(), ""});
    EXPECT_THAT(nextReply(client), FieldsAre(2, "here", HttpOutcome::Answered, 200, 0s, _));
}

} // namespace
} // namespace engine
