/*
 * Matches the path of a request against five patterns and builds the JSON reply or a refusal.
 * atHead sees only the client and the path, before the hash, and tells whether a login or a
 * registration is refused at once; answer does the work later and asks the limits again. What
 * fails by the game's own rules leaves as a 200 with a code in "ret", while a refusal is left for
 * the caller to answer. An upload reaches the accounts only once its signature holds.
 */
#include "service/Protocol.h"

#include "service/HttpStatus.h"
#include "service/Text.h"

#include <cJSON.h>
#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <charconv>

namespace service {
namespace {

enum class Result {
    Success = 1000,
    NameTaken = 1001,
    BadEmail = 1002,
    BadName = 1003,
    BadPassword = 1004,
    /// A wrong signature, login or score. The game tells none of these apart.
    Refused = 1005,
};

using namespace status;

// The same 30 ends kRanking's path as fixed text, so the two belong together.
constexpr int kRankingLength = 30;
/// What the game's account form lets a player type, in characters.
constexpr size_t kLongestEntry = 10;
constexpr size_t kLongestEmail = 254;

/// A JSON object that starts with the member "ret".
class Reply {
public:
    explicit Reply(Result result) { cJSON_AddNumberToObject(root(), "ret", int(result)); }

    // The reply owns the object and everything added to it. A const Reply can still be filled
    // through this pointer.
    cJSON* root() const { return object.get(); }

    void addTime(const Clock& clock) const {
        cJSON_AddNumberToObject(root(), "timestamp", double(std::chrono::system_clock::to_time_t(clock())));
    }

    std::string text() const {
        const std::unique_ptr<char, decltype(&cJSON_free)> printed(cJSON_PrintUnformatted(root()),
                                                                   cJSON_free);
        // cJSON gives null when it can't allocate or has no object to print, so a failed creation
        // of the object also ends here.
        if (!printed)
            throw std::bad_alloc();
        return printed.get();
    }

private:
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> object{cJSON_CreateObject(), cJSON_Delete};
};

std::string bare(Result result) {
    return Reply(result).text();
}

std::string welcome(const std::string& name) {
    const Reply reply(Result::Success);
    // For the name ann the reply is {"ret":1000,"data":{"account":"ann"}}.
    cJSON_AddStringToObject(cJSON_AddObjectToObject(reply.root(), "data"), "account", name.c_str());
    return reply.text();
}

/// The path of a request below the base path, a star where a segment varies, split once for all requests.
class Pattern {
public:
    // The patterns below are built as the program starts, so one that splitPath rejects throws at
    // value() there, not at the first request.
    explicit Pattern(std::string_view path)
        : wanted(splitPath(fmt::format("{}{}", kBasePath, path)).value()) {}

    /// The segments that stand where the pattern has a star, if all the others are the pattern's.
    std::optional<std::vector<std::string>> match(const std::vector<std::string>& segments) const {
        // A star stands for exactly one segment: kLogin gives ann and abc for a path that ends in
        // /customer/auth/ann/abc, and nothing for a path one segment longer.
        if (segments.size() != wanted.size())
            return std::nullopt;
        std::vector<std::string> arguments;
        for (size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i] == "*")
                arguments.push_back(segments[i]);
            else if (wanted[i] != segments[i])
                return std::nullopt;
        }
        return arguments;
    }

private:
    std::vector<std::string> wanted;
};

// The first star has to be the app ID, which configuration checks; it doesn't look at the second.
const Pattern kConfiguration("/serviceconf/getModelConf/*/*");
const Pattern kRanking("/ranking/getRanks/SkyGlider/worldlb/uid1/0/30");
// The stars are the name, the name again, the score, the name a third time and the signature, in
// the order that upload reads them.
const Pattern kUpload("/ranking/score/SkyGlider/worldlb/*/*/*/*/*/null");
/// The two requests that cost a password's hash.
const Pattern kLogin("/customer/auth/*/*");
const Pattern kRegistration("/customer/regist/*/*/*/null");

// For ann and 50 this is the salt followed by ,SkyGlider,worldlb,ann,ann,50,ann. The score stays
// text because the digest covers it as sent: 050 and 50 sign differently.
std::string scoreDigestText(const Keys& keys, std::string_view name, std::string_view score) {
    return fmt::format("{0},SkyGlider,worldlb,{1},{1},{2},{1}", keys.scoreSalt, name, score);
}

/// Takes equally long wherever the signature is wrong.
bool signs(std::string_view signature, std::string_view text) {
    const std::string right = md5(text);
    // The lengths must agree first, as sodium_memcmp reads the same number of bytes from both.
    return signature.size() == right.size() &&
           sodium_memcmp(signature.data(), right.data(), right.size()) == 0;
}

bool isText(std::string_view text, size_t longest) {
    const auto characters = printableCharacters(text);
    return characters && !characters->empty() && characters->size() <= longest;
}

/// A name stands for its player in the ranking, so it holds nothing unseen that would let it pass for
/// another, and shows something at either end.
bool isName(std::string_view text) {
    const auto characters = printableCharacters(text);
    // The call to isText has to come first: it is false when there are no characters, and front
    // and back need at least one.
    return isText(text, kLongestEntry) && std::ranges::none_of(*characters, isHidden) &&
           !isCombiningMark(characters->front()) && !isBlank(characters->front()) &&
           !isBlank(characters->back());
}

bool isEmail(std::string_view text) {
    const size_t at = text.find('@');
    return isText(text, kLongestEmail) && text.find(' ') == text.npos && at != text.npos && at > 0 &&
           at == text.rfind('@') && text.find('.', at + 2) < text.size() - 1;
}

std::optional<int> toScore(std::string_view text) {
    int score = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), score);
    // The whole text must be one number: 12x stops early, an empty or overflowing text sets the
    // error, and -1 is dropped as negative.
    if (error != std::errc() || stop != text.data() + text.size() || score < 0)
        return std::nullopt;
    return score;
}

} // namespace

std::string scoreDigest(const Keys& keys, std::string_view name, std::string_view score) {
    return md5(scoreDigestText(keys, name, score));
}

// Members are built in the order of the header, where accounts must stay before guesses, which is
// given it here.
Protocol::Protocol(const Options& options)
    : keys(options.keys), clock(options.clock),
      accounts(options.dataFolder / "service.sqlite", options.hashCost), guesses(options.clock, accounts),
      signUps(options.clock) {}

Protocol::Answer Protocol::answer(const Request& request) {
    try {
        return answerAsItCan(request);
    } catch (const FileLocked&) {
        // Only this exception becomes a refusal; any other goes on to the caller. A registration
        // has given its sign-up back by the time it gets here.
        return {.refused = Refused{Reports::Refusal::FileLocked}};
    }
}

Protocol::Answer Protocol::answerAsItCan(const Request& request) {
    const auto segments = splitPath(request.path);
    if (!segments)
        return {kNotFound, {}};
    if (const auto arguments = kConfiguration.match(*segments))
        return {kOk, configuration(request, *arguments)};
    if (kRanking.match(*segments))
        return {kOk, ranking()};
    if (const auto arguments = kUpload.match(*segments))
        return {kOk, upload(request, *arguments)};
    if (const auto arguments = kLogin.match(*segments))
        return login(request, *arguments);
    if (const auto arguments = kRegistration.match(*segments))
        return registration(request, *arguments);
    return {kNotFound, {}};
}

std::string Protocol::configuration(const Request& request, const Arguments& arguments) {
    constexpr std::string_view kField = "sign=";
    if (arguments[0] != keys.appId || !request.body.starts_with(kField))
        return refuseSignature(request);

    // The game signs the address as it was given it. Of that, the scheme doesn't arrive here (https ends at a
    // proxy), and neither does a port that is the scheme's usual one.
    constexpr std::pair<const char*, const char*> kSchemesAndPorts[] = {
        {"http", ""}, {"https", ""}, {"http", ":80"}, {"https", ":443"}};
    // Tries http and https with no port added, then http with :80 and https with :443. An unusual
    // port is in the Host header already, so the first two cover it. Each try costs one MD5, and
    // the first that fits ends the search.
    for (const auto& [scheme, port] : kSchemesAndPorts) {
        const std::string url = fmt::format("{}://{}{}{}", scheme, request.host, port, request.path);
        if (signs(request.body.substr(kField.size()), url + keys.secretKey)) {
            const Reply reply(Result::Success);
            cJSON_AddArrayToObject(reply.root(), "data");
            reply.addTime(clock);
            return reply.text();
        }
    }
    return refuseSignature(request);
}

std::string Protocol::ranking() {
    const Reply reply(Result::Success);
    cJSON* ranks = cJSON_AddArrayToObject(cJSON_AddObjectToObject(reply.root(), "data"), "ranks");
    for (const auto& [name, score] : accounts.top(kRankingLength)) {
        cJSON* entry = cJSON_CreateObject();
        // Added before it is filled, so that the reply owns it from the start.
        cJSON_AddItemToArray(ranks, entry);
        cJSON_AddStringToObject(entry, "name", name.c_str());
        cJSON_AddNumberToObject(entry, "score", score);
        cJSON_AddStringToObject(entry, "pic_url", "null");
        cJSON_AddStringToObject(entry, "weiboid", name.c_str());
        cJSON_AddStringToObject(entry, "udid", name.c_str());
    }
    reply.addTime(clock);
    return reply.text();
}

std::string Protocol::upload(const Request& request, const Arguments& arguments) {
    const std::string& name = arguments[0];
    const std::string& scoreText = arguments[2];
    const std::string& signature = arguments[4];
    // Comes first, so that nothing unsigned reaches the accounts. The digest is made from the
    // first of the three names only, hence the comparison of the others below, which runs before
    // submitScore so that a mismatch writes nothing.
    if (!signs(signature, scoreDigestText(keys, name, scoreText)))
        return refuseSignature(request);
    const auto score = toScore(scoreText);
    const bool accepted =
        score && arguments[1] == name && arguments[3] == name && accounts.submitScore(name, *score);
    return bare(accepted ? Result::Success : Result::Refused);
}

std::string Protocol::refuseSignature(const Request& request) {
    reports.refused(Reports::Refusal::Signature, request.client, std::chrono::steady_clock::now());
    return bare(Result::Refused);
}

Protocol::Answer Protocol::login(const Request& request, const Arguments& arguments) {
    const std::string& name = arguments[0];
    const std::string& passwordDigest = arguments[1];
    // Asked again here, since the wait may have begun while the login waited to be hashed.
    if (!guesses.admit(name, request.client))
        return {.refused = Refused{Reports::Refusal::NameWaits, guesses.outlook(name, request.client).wait}};
    // A wrong password tells guesses nothing here; only a right one goes on to signedIn.
    if (!accounts.verify(name, passwordDigest))
        return {kOk, bare(Result::Refused)};
    guesses.signedIn(name, request.client);
    return {kOk, welcome(name)};
}

Protocol::Answer Protocol::registration(const Request& request, const Arguments& arguments) {
    const std::string& name = arguments[0];
    const std::string& password = arguments[1];
    const std::string& email = arguments[2];
    // The fields are checked before signUps.admit, so a malformed registration never asks for one
    // of the address's sign-ups. The first bad field decides the code.
    if (!isName(name))
        return {kOk, bare(Result::BadName)};
    if (!isText(password, kLongestEntry))
        return {kOk, bare(Result::BadPassword)};
    if (!isEmail(email))
        return {kOk, bare(Result::BadEmail)};
    if (!signUps.admit(request.client))
        return {.refused = Refused{Reports::Refusal::SignUpsSpent, signUps.spentFor(request.client)}};
    // A login brings only the password's MD5, so that is what has to be recognised.
    bool isAdded = false;
    // The sign-up is admitted by now, so both ways out without an account, an exception and a
    // taken name, have to withdraw it.
    try {
        isAdded = accounts.add(name, md5(password));
    } catch (...) {
        signUps.withdraw(request.client);
        throw;
    }
    if (!isAdded) {
        signUps.withdraw(request.client);
        return {kOk, bare(Result::NameTaken)};
    }
    guesses.signedIn(name, request.client);
    return {kOk, welcome(name)};
}

bool Protocol::needsHash(const std::string& path) {
    const auto segments = splitPath(path);
    return segments && (kLogin.match(*segments) || kRegistration.match(*segments));
}

// Asks only how long the wait is and admits nothing, which is left to answer. A registration's
// fields aren't checked here either, and an unknown path gets an empty Head and later its 404.
Protocol::Head Protocol::atHead(const std::string& client, const std::string& path) {
    const auto segments = splitPath(path);
    if (!segments)
        return {};
    if (const auto arguments = kLogin.match(*segments)) {
        const auto [wait, isHome] = guesses.outlook((*arguments)[0], client);
        if (wait > Moment::duration::zero())
            return {.refused = Refused{Reports::Refusal::NameWaits, wait}};
        return {.isHome = isHome};
    }
    if (kRegistration.match(*segments))
        if (const auto wait = signUps.spentFor(client); wait > Moment::duration::zero())
            return {.refused = Refused{Reports::Refusal::SignUpsSpent, wait}};
    return {};
}

} // namespace service
