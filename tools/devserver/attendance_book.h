#pragma once

#include "account_directory.h"
#include "wire_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// The numbers the server sends as the attendance "status".
enum class AttendanceStatus { idle = 0, working = 1, clockedOut = 2, inBreak = 3 };

struct BreakPeriod {
    Instant start = 0;
    std::optional<Instant> end;
};

// One clock-in to clock-out stretch; its id is the time-tracking id the tracker keeps.
struct ClockSession {
    std::int64_t timeTrackingId = 0;
    std::string workDate;
    Instant clockIn = 0;
    std::optional<Instant> clockOut;
    std::vector<BreakPeriod> breaks;
    std::optional<std::int64_t> siteId;
    std::optional<std::int64_t> professionId;
    std::optional<std::string> reason;
    std::optional<std::int64_t> activeSeconds;
    std::optional<std::int64_t> idleSeconds;

    bool isOpen() const { return !clockOut.has_value(); }
    bool isInBreak() const { return isOpen() && !breaks.empty() && !breaks.back().end; }
    std::int64_t breakSecondsUntil(Instant now) const;
    std::int64_t workedSecondsUntil(Instant now) const;
};

// One employee's clock sessions and the status machine over them: clock-in opens a session
// (working), the break request toggles working and in break, clock-out closes it.
class AttendanceBook {
public:
    AttendanceStatus status(Instant now) const;
    const ClockSession *openSession() const;
    const ClockSession *latestSessionOn(const std::string &workDate) const;
    // The session that was running at `at` (an open session runs until now).
    const ClockSession *sessionCovering(Instant at) const;

    void clockIn(std::int64_t timeTrackingId, Instant now, std::optional<std::int64_t> siteId,
                 std::optional<std::int64_t> professionId);
    // Returns true when a break began, false when the running one ended.
    bool toggleBreak(Instant now);
    void clockOut(Instant at, std::optional<std::string> reason, std::optional<std::int64_t> activeSeconds,
                  std::optional<std::int64_t> idleSeconds);

    // The "attendance" object of the home reply, as of now.
    Json homeAttendance(const Account &account, Instant now) const;

    Json toJson() const;
    static AttendanceBook fromJson(const Json &stored);

private:
    std::vector<const ClockSession *> sessionsCountedFor(Instant now) const;
    ClockSession *mutableOpenSession();

    std::vector<ClockSession> _sessions;
};

} // namespace devserver
