#include "Classes/foundation/ServiceSettings.h"

#include <fmt/format.h>

#include <cstdlib>
#include <regex>
#include <vector>

namespace cirrus {
namespace {

/// One environment variable, and what its value must look like.
struct Variable {
    const char* name;
    std::string ServiceSettings::*value;
    const char* pattern;
    const char* form;
};

constexpr Variable kVariables[] = {
    {"CIRRUS_SERVICE", &ServiceSettings::address,
     R"(https?://([\w.-]+|\[[\da-fA-F:.]+\])(:\d{1,5})?(/[\w.~%-]+)*/Vorta/index\.php)",
     "like https://HOST[:PORT]/Vorta/index.php"},
    {"CIRRUS_APP_ID", &ServiceSettings::appID, "[0-9a-f]{24}", "24 lowercase hexadecimal digits"},
    {"CIRRUS_SECRET_KEY", &ServiceSettings::secretKey, "[0-9a-f]{16}", "16 lowercase hexadecimal digits"},
    {"CIRRUS_SCORE_SALT", &ServiceSettings::scoreSalt, "(?=.{15}$)[a-z]*_[a-z]*",
     "15 characters, lowercase letters and one underscore"},
    {"CIRRUS_EMAIL", &ServiceSettings::email, R"([^@\s]+@[^@\s]+\.[^@\s]+)", "an e-mail address"},
};

/// The matcher recurses for every character.
constexpr std::size_t kLongestValue = 1024;

bool isWellFormed(const Variable& variable, const std::string& value) {
    return value.size() <= kLongestValue && std::regex_match(value, std::regex(variable.pattern));
}

} // namespace

ServiceEnvironment readServiceEnvironment() {
    ServiceSettings settings;
    std::vector<std::string_view> given;
    std::vector<std::string> faults;
    for (const Variable& variable : kVariables) {
        const char* value = std::getenv(variable.name);
        if (!value || !*value) {
            faults.push_back(fmt::format("{} is not set", variable.name));
            continue;
        }
        given.emplace_back(variable.name);
        settings.*variable.value = value;
        if (!isWellFormed(variable, value))
            faults.push_back(fmt::format("{} must be {}", variable.name, variable.form));
    }

    if (given.empty())
        return {};
    if (settings.address.empty())
        return {std::nullopt, fmt::format("ignoring {}: CIRRUS_SERVICE is not set", fmt::join(given, ", "))};
    if (!faults.empty())
        return {ServiceSettings{}, fmt::format("playing offline: {}", fmt::join(faults, "; "))};
    return {std::move(settings)};
}

} // namespace cirrus
