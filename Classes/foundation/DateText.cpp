/*
 * Converts between the game's digit strings and calendar times, and measures the time between two
 * of them. `DateInterval` and `CountdownTime` both go through `secondsBetween`, which gives
 * nothing when either text is unreadable, and each turns that into −1.
 */
#include "Classes/foundation/DateText.h"

#include "Classes/foundation/Prelude.h"

namespace cirrus {
namespace {

constexpr std::time_t kMinute = 60;
constexpr std::time_t kHour = 60 * kMinute;
constexpr std::time_t kDay = 24 * kHour;
constexpr int kFirstYear = 1900;

/// Both ends count as standard time, so a change to summer time between them shortens no day.
std::optional<std::time_t> secondsBetween(const std::string& from, const std::string& to,
                                          const char* format) {
    std::optional<std::tm> start = parseTime(from, format);
    std::optional<std::tm> end = parseTime(to, format);
    if (!start || !end) {
        logLine("date format error!\n");
        return std::nullopt;
    }
    // The parsed times start zeroed, so their summer time flag says standard time to `mktime`.
    return std::mktime(&*end) - std::mktime(&*start);
}

/// Counts a field up, and tells whether it ran over.
bool carries(int& field, int limit) {
    if (++field < limit)
        return false;
    field = 0;
    return true;
}

} // namespace

std::optional<std::tm> parseTime(const std::string& text, const char* format) {
    // Fields that the format doesn't mention stay 0, so a bare date means midnight.
    std::tm time{};
    return strptime(text.c_str(), format, &time) ? std::optional(time) : std::nullopt;
}

std::string timeText(const std::tm& time) {
    return fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}", time.tm_year + kFirstYear, time.tm_mon + 1,
                       time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
}

int DateInterval(const std::string& a, const std::string& b, const char* format) {
    const std::optional<std::time_t> seconds = secondsBetween(a, b, format);
    // The division drops the part of a day: 47 hours count as 1, in either direction.
    return seconds ? static_cast<int>(std::abs(*seconds / kDay)) : -1;
}

std::tm localServerTimeCompute(const std::string& text) {
    std::tm time{};
    strptime(text.c_str(), kTimeFormat, &time);
    // A field is touched only if the one before it ran over: 20240131235959 resets seconds,
    // minutes and hours, and day 32 then becomes 1 February.
    if (carries(time.tm_sec, 60) && carries(time.tm_min, 60) && carries(time.tm_hour, 24)) {
        ++time.tm_mday;
        // `timegm` works in UTC, so the device's time zone can't shift the fields.
        timegm(&time); // carries the day into month and year
    }
    return time;
}

Countdown CountdownTime(const std::string& from, const std::string& to, const char* format) {
    const std::optional<std::time_t> left = secondsBetween(from, to, format);
    if (!left)
        return {};
    // Equal ends pass this test and give four zeros, not −1.
    if (*left < 0) {
        logLine("time error\n");
        return {};
    }
    // 93784 seconds come out as 1 day, 2 hours, 3 minutes and 4 seconds.
    return {static_cast<int>(*left / kDay), static_cast<int>(*left % kDay / kHour),
            static_cast<int>(*left % kHour / kMinute), static_cast<int>(*left % kMinute)};
}

std::tm localTime(std::time_t moment) {
    std::tm time{};
    localtime_r(&moment, &time);
    return time;
}

std::tm getNowTime() {
    return localTime(platform().clock.now());
}

} // namespace cirrus
