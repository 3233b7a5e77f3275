#include "Classes/foundation/ServiceSettings.h"

#include "engine/core/Utf8.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <vector>

namespace cirrus {
namespace {

/// The addresses that the service takes for a registration: 1 to 254 printable characters, no space, one '@'
/// after the first, and a '.' at least two past it but not last.
bool isEmail(std::string_view text) {
    constexpr std::size_t kLongest = 254;
    const auto characters = engine::utf8::characters(text);
    const bool isPrintable = std::ranges::none_of(characters, [](const engine::utf8::Character& character) {
        return engine::utf8::isStray(character) || engine::utf8::isControl(character.code);
    });
    const std::size_t at = text.find('@');
    return !characters.empty() && characters.size() <= kLongest && isPrintable &&
           text.find(' ') == text.npos && at != text.npos && at > 0 && at == text.rfind('@') &&
           text.find('.', at + 2) < text.size() - 1;
}

/// One environment variable, and what its value must look like: a pattern, or else a test.
struct Variable {
    const char* name;
    std::string ServiceSettings::*value;
    const char* pattern;
    const char* form;
    bool (*isValid)(std::string_view) = nullptr;
};

constexpr Variable kVariables[] = {
    {"CIRRUS_SERVICE", &ServiceSettings::address,
     R"(https?://([\w.-]+|\[[\da-fA-F:.]+\])(:\d{1,5})?(/[\w.~%-]+)*/Vorta/index\.php)",
     "like https://HOST[:PORT]/Vorta/index.php"},
    {"CIRRUS_APP_ID", &ServiceSettings::appID, "[0-9a-f]{24}", "24 lowercase hexadecimal digits"},
    {"CIRRUS_SECRET_KEY", &ServiceSettings::secretKey, "[0-9a-f]{16}", "16 lowercase hexadecimal digits"},
    {"CIRRUS_SCORE_SALT", &ServiceSettings::scoreSalt, "(?=.{15}$)[a-z]*_[a-z]*",
     "15 characters, lowercase letters and one underscore"},
    {"CIRRUS_EMAIL", &ServiceSettings::email, nullptr, "an e-mail address", isEmail},
};

/// The matcher recurses for every character.
constexpr std::size_t kLongestValue = 1024;

bool isWellFormed(const Variable& variable, const std::string& value) {
    return value.size() <= kLongestValue &&
           (variable.pattern ? std::regex_match(value, std::regex(variable.pattern))
                             : variable.isValid(value));
}

/// Whether any variable of the environment, one that the game doesn't read too, looks meant for the service.
bool isAnyGiven() {
    constexpr std::string_view kPrefix = "CIRRUS_";
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const std::size_t equals = text.find('=');
        if (text.starts_with(kPrefix) && equals != text.npos && equals + 1 < text.size())
            return true;
    }
    return false;
}

} // namespace

ServiceEnvironment readServiceEnvironment() {
    if (!isAnyGiven())
        return {};
    ServiceSettings settings;
    std::vector<std::string> faults;
    for (const Variable& variable : kVariables) {
        const char* value = std::getenv(variable.name);
        if (!value || !*value) {
            faults.push_back(fmt::format("{} is not set", variable.name));
            continue;
        }
        settings.*variable.value = value;
        if (!isWellFormed(variable, value))
            faults.push_back(fmt::format("{} must be {}", variable.name, variable.form));
    }

    if (!faults.empty())
        return {ServiceSettings{}, fmt::format("playing offline: {}", fmt::join(faults, "; "))};
    return {std::move(settings)};
}

} // namespace cirrus
