#include "attendance_book.h"

#include "json_fields.h"

#include <algorithm>
#include <cmath>

namespace devserver {

namespace {

Json minutesJson(std::int64_t seconds)
{
    return std::round(static_cast<double>(seconds) / 60.0 * 100.0) / 100.0;
}

} // namespace

std::int64_t ClockSession::breakSecondsUntil(Instant now) const
{
    std::int64_t total = 0;
    for (const BreakPeriod &pause : breaks) {
        total += std::max<std::int64_t>(0, pause.end.value_or(now) - pause.start);
    }
    return total;
}

std::int64_t ClockSession::workedSecondsUntil(Instant now) const
{
    const Instant end = clockOut.value_or(now);
    return std::max<std::int64_t>(0, end - clockIn - breakSecondsUntil(end));
}

AttendanceStatus AttendanceBook::status(Instant now) const
{
    if (const ClockSession *open = openSession()) {
        return open->isInBreak() ? AttendanceStatus::inBreak : AttendanceStatus::working;
    }
    return latestSessionOn(localDate(now)) ? AttendanceStatus::clockedOut : AttendanceStatus::idle;
}

const ClockSession *AttendanceBook::openSession() const
{
    return !_sessions.empty() && _sessions.back().isOpen() ? &_sessions.back() : nullptr;
}

ClockSession *AttendanceBook::mutableOpenSession()
{
    return !_sessions.empty() && _sessions.back().isOpen() ? &_sessions.back() : nullptr;
}

const ClockSession *AttendanceBook::latestSessionOn(const std::string &workDate) const
{
    const auto found = std::find_if(_sessions.rbegin(), _sessions.rend(),
                                    [&](const ClockSession &session) { return session.workDate == workDate; });
    return found == _sessions.rend() ? nullptr : &*found;
}

const ClockSession *AttendanceBook::sessionCovering(Instant at) const
{
    const auto found = std::find_if(_sessions.rbegin(), _sessions.rend(), [&](const ClockSession &session) {
        return session.clockIn <= at && (session.isOpen() || at <= *session.clockOut);
    });
    return found == _sessions.rend() ? nullptr : &*found;
}

void AttendanceBook::clockIn(std::int64_t timeTrackingId, Instant now, std::optional<std::int64_t> siteId,
                             std::optional<std::int64_t> professionId)
{
    ClockSession session;
    session.timeTrackingId = timeTrackingId;
    session.workDate = localDate(now);
    session.clockIn = now;
    session.siteId = siteId;
    session.professionId = professionId;
    _sessions.push_back(std::move(session));
}

bool AttendanceBook::toggleBreak(Instant now)
{
    ClockSession *open = mutableOpenSession();
    if (open->isInBreak()) {
        open->breaks.back().end = now;
        return false;
    }
    open->breaks.push_back({now, std::nullopt});
    return true;
}

void AttendanceBook::clockOut(Instant at, std::optional<std::string> reason, std::optional<std::int64_t> activeSeconds,
                              std::optional<std::int64_t> idleSeconds)
{
    ClockSession *open = mutableOpenSession();
    if (open->isInBreak()) {
        open->breaks.back().end = std::max(at, open->breaks.back().start);
    }
    open->clockOut = at;
    open->reason = std::move(reason);
    open->activeSeconds = activeSeconds;
    open->idleSeconds = idleSeconds;
}

std::vector<const ClockSession *> AttendanceBook::sessionsCountedFor(Instant now) const
{
    // Today's sessions, and a session still open from yesterday: the shift that runs now counts.
    const std::string today = localDate(now);
    std::vector<const ClockSession *> counted;
    for (const ClockSession &session : _sessions) {
        if (session.workDate == today || session.isOpen()) {
            counted.push_back(&session);
        }
    }
    return counted;
}

Json AttendanceBook::homeAttendance(const Account &account, Instant now) const
{
    const std::vector<const ClockSession *> counted = sessionsCountedFor(now);
    std::int64_t workedSeconds = 0;
    std::int64_t breakSeconds = 0;
    for (const ClockSession *session : counted) {
        workedSeconds += session->workedSecondsUntil(now);
        breakSeconds += session->breakSecondsUntil(session->clockOut.value_or(now));
    }
    const ClockSession *current = counted.empty() ? nullptr : counted.back();
    const ClockSession *open = openSession();
    const auto timeOf = [](const std::optional<Instant> &instant) {
        return instant ? Json(localTimeOfDay(*instant)) : Json(nullptr);
    };

    Json attendance;
    attendance["time_tracking_id"] = open ? Json(open->timeTrackingId) : Json(nullptr);
    attendance["status"] = static_cast<int>(status(now));
    attendance["clock_in"] = current ? timeOf(current->clockIn) : Json(nullptr);
    attendance["clock_out"] = current ? timeOf(current->clockOut) : Json(nullptr);
    attendance["break_in"] = open && open->isInBreak() ? timeOf(open->breaks.back().start) : Json(nullptr);
    attendance["current_time"] = localTimeOfDay(now);
    attendance["worked_minutes"] = minutesJson(workedSeconds);
    attendance["break_minutes"] = minutesJson(breakSeconds);
    attendance["start_shift_time"] = account.shift ? Json(clockText(account.shift->startMinutes)) : Json(nullptr);
    attendance["end_shift_time"] = account.shift ? Json(clockText(account.shift->endMinutes)) : Json(nullptr);
    attendance["default_work_time"] = account.defaultWorkMinutes ? Json(*account.defaultWorkMinutes) : Json(nullptr);
    attendance["default_break_time"] = account.defaultBreakMinutes ? Json(*account.defaultBreakMinutes) : Json(nullptr);
    return attendance;
}

Json AttendanceBook::toJson() const
{
    Json sessions = Json::array();
    for (const ClockSession &session : _sessions) {
        Json breaks = Json::array();
        for (const BreakPeriod &pause : session.breaks) {
            breaks.push_back({{"start", pause.start}, {"end", optionalJson(pause.end)}});
        }
        sessions.push_back({{"time_tracking_id", session.timeTrackingId},
                            {"work_date", session.workDate},
                            {"clock_in", session.clockIn},
                            {"clock_out", optionalJson(session.clockOut)},
                            {"breaks", breaks},
                            {"site_id", optionalJson(session.siteId)},
                            {"profession_id", optionalJson(session.professionId)},
                            {"reason", session.reason ? Json(*session.reason) : Json(nullptr)},
                            {"active_seconds", optionalJson(session.activeSeconds)},
                            {"idle_seconds", optionalJson(session.idleSeconds)}});
    }
    return sessions;
}

AttendanceBook AttendanceBook::fromJson(const Json &stored)
{
    AttendanceBook book;
    for (const Json &entry : stored) {
        ClockSession session;
        session.timeTrackingId = entry.at("time_tracking_id").get<std::int64_t>();
        session.workDate = entry.at("work_date").get<std::string>();
        session.clockIn = entry.at("clock_in").get<Instant>();
        session.clockOut = optionalFrom<Instant>(entry, "clock_out");
        for (const Json &pause : entry.at("breaks")) {
            session.breaks.push_back({pause.at("start").get<Instant>(), optionalFrom<Instant>(pause, "end")});
        }
        session.siteId = optionalFrom<std::int64_t>(entry, "site_id");
        session.professionId = optionalFrom<std::int64_t>(entry, "profession_id");
        session.reason = optionalFrom<std::string>(entry, "reason");
        session.activeSeconds = optionalFrom<std::int64_t>(entry, "active_seconds");
        session.idleSeconds = optionalFrom<std::int64_t>(entry, "idle_seconds");
        book._sessions.push_back(std::move(session));
    }
    return book;
}

} // namespace devserver
