#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct cJSON;

namespace cirrus {

/// A view of one value in a reply, which must outlive it. What is missing or of another type than the one
/// asked for reads as 0, as the empty text or as no entries.
class JsonValue {
public:
    explicit JsonValue(const cJSON* value) : item(value) {}

    JsonValue operator[](const char* member) const;

    /// One beyond the range of an int reads as the nearest.
    int integer() const;
    /// A whole number of any size.
    double wholeNumber() const;
    std::string text() const;
    /// The objects in an array.
    std::vector<JsonValue> entries() const;

private:
    const cJSON* item;
};

/// A reply of the online service. Nothing in it is trusted.
class ServiceReply {
public:
    /// None when the body is not JSON, as the empty body of a failed transfer isn't.
    static std::optional<ServiceReply> parse(const std::string& body);

    JsonValue data() const { return root()["data"]; }
    int result() const { return root()["ret"].integer(); }
    /// Whether it has a result, as every reply of the service has.
    bool hasResult() const;
    bool succeeded() const { return result() == kSuccess; }

    /// The time stamp as 14 digits of local time; none when there is none that can be written so.
    std::optional<std::string> serverTime() const;

private:
    static constexpr int kSuccess = 1000;

    explicit ServiceReply(cJSON* parsed);
    JsonValue root() const { return JsonValue(document.get()); }

    std::unique_ptr<cJSON, void (*)(cJSON*)> document;
};

/// Parses the reply to a request, and reports a time-out if it is unreadable and the screen that sent it is
/// still up. A reply that nobody waits for any more fails quietly.
std::optional<ServiceReply> parseOrReportTimeout(const std::string& body, bool isAwaited);

/// Makes this the date that daily rewards are counted from, unless there is one already.
void keepFirstServerDate(const std::string& serverTime);

} // namespace cirrus
