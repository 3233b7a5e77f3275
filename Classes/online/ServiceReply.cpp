/*
 * Parses a reply with cJSON and reads it through views that give a default for whatever is missing
 * or of the wrong type. ServiceReply owns the parsed tree, and a JsonValue merely points into it:
 * texts are copied out, but members and entries must not be used after the reply is gone.
 */
#include "Classes/online/ServiceReply.h"

#include "Classes/foundation/DateText.h"
#include "Classes/foundation/Prelude.h"
#include "Classes/foundation/StoredValues.h"

#include <cJSON.h>

#include <cmath>

namespace cirrus {
namespace {

/// 31 December 9999. A later year has five digits, and stored as a date it could never be read again.
constexpr double kLastTimestamp = 253'402'214'400;

} // namespace

JsonValue JsonValue::operator[](const char* member) const {
    // A missing member gives a view of null, which can be indexed again, so a chain of lookups
    // needs no check between its steps.
    return JsonValue(cJSON_IsObject(item) ? cJSON_GetObjectItemCaseSensitive(item, member) : nullptr);
}

int JsonValue::integer() const {
    return nearestInt(wholeNumber());
}

double JsonValue::wholeNumber() const {
    const double number = cJSON_GetNumberValue(item); // NaN for anything else
    // NaN is unequal to itself and so gives 0, as 2.5 does. Infinity passes, so a caller has to
    // bound the result, as integer() and serverTime() do.
    return std::trunc(number) == number ? number : 0;
}

std::string JsonValue::text() const {
    return cJSON_IsString(item) ? item->valuestring : "";
}

std::vector<JsonValue> JsonValue::entries() const {
    std::vector<JsonValue> objects;
    for (const cJSON* entry = cJSON_IsArray(item) ? item->child : nullptr; entry; entry = entry->next)
        if (cJSON_IsObject(entry))
            objects.emplace_back(entry);
    return objects;
}

ServiceReply::ServiceReply(cJSON* parsed) : document(parsed, cJSON_Delete) {}

std::optional<ServiceReply> ServiceReply::parse(const std::string& body) {
    if (cJSON* parsed = cJSON_Parse(body.c_str()))
        return ServiceReply(parsed);
    return std::nullopt;
}

bool ServiceReply::hasResult() const {
    // result() gives 0 both for a missing "ret" and for a real 0; this tells the two apart.
    return cJSON_IsNumber(cJSON_GetObjectItemCaseSensitive(document.get(), "ret"));
}

std::optional<std::string> ServiceReply::serverTime() const {
    const double timestamp = root()["timestamp"].wholeNumber();
    // The upper bound is the start of that last day in UTC. The day left over keeps the local time
    // within the year 9999 in zones ahead of UTC.
    if (timestamp <= 0 || timestamp > kLastTimestamp)
        return std::nullopt;
    return timeText(localTime(static_cast<std::time_t>(timestamp)));
}

std::optional<ServiceReply> parseOrReportTimeout(const std::string& body, bool isAwaited) {
    std::optional<ServiceReply> reply = ServiceReply::parse(body);
    if (!reply && isAwaited)
        director().showMessageBox("Server connection is timeout!~", "Alert");
    return reply;
}

void keepFirstServerDate(const std::string& serverTime) {
    if (stored::serverDate.read().empty())
        stored::serverDate.save(serverTime);
}

} // namespace cirrus
