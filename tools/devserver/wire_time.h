#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// Seconds since the Unix epoch. The server keeps instants and turns them into the wall-clock
// texts of this machine's zone only when it answers, as the real server answers in the
// employee's own zone.
using Instant = std::int64_t;

// The server's clock: the system clock moved forward by an offset that the admin endpoint can
// grow, so that worked and break minutes can be checked without waiting for them.
class ServerClock {
public:
    Instant now() const;
    void advance(std::int64_t seconds) { _offsetSeconds += seconds; }

private:
    std::atomic<std::int64_t> _offsetSeconds{0};
};

// "yyyy-MM-ddTHH:mm:ssZ" exactly, with a real calendar date.
std::optional<Instant> parseUtcInstant(std::string_view text);
// "yyyy-MM-dd" exactly, with a real calendar date.
bool isCalendarDate(std::string_view text);
// "HH:mm" exactly; minutes since midnight.
std::optional<int> parseClockMinutes(std::string_view text);

std::string localDate(Instant instant);          // yyyy-MM-dd
std::string localDateTime(Instant instant);      // yyyy-MM-ddTHH:mm:ss
std::string localTimeOfDay(Instant instant);     // HH:mm:ss
std::string clockText(int minutesSinceMidnight); // HH:mm
// The instant of a wall-clock time on a local date.
Instant localInstant(const std::string &date, int minutesSinceMidnight);

} // namespace devserver
