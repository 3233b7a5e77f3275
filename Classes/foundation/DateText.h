#pragma once

#include <ctime>
#include <optional>
#include <string>

// The game writes a moment as 14 digits, of which the first 8 are its date.

namespace cirrus {

inline constexpr const char* kTimeFormat = "%Y%m%d%H%M%S";
inline constexpr const char* kDateFormat = "%Y%m%d";

/// What is left of a wait. All of it is −1 when the wait is over or its ends are unreadable.
struct Countdown {
    int days = -1;
    int hours = -1;
    int minutes = -1;
    int seconds = -1;

    friend bool operator==(const Countdown&, const Countdown&) = default;
};

/// None when the text doesn't begin with a time in this format.
std::optional<std::tm> parseTime(const std::string& text, const char* format);

/// The 14 digits of a time.
std::string timeText(const std::tm& time);

/// The whole days between two dates, whichever comes first; −1 when either is unreadable.
int DateInterval(const std::string& a, const std::string& b, const char* format);

/// One second after a time of 14 digits. Fields that can't be read count as 0.
std::tm localServerTimeCompute(const std::string& text);

Countdown CountdownTime(const std::string& from, const std::string& to, const char* format);

/// A moment in the device's time zone.
std::tm localTime(std::time_t moment);

/// The device's local time.
std::tm getNowTime();

} // namespace cirrus
