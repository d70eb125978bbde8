#include "tracking_sessions.h"

namespace devserver {

std::int64_t trackingSessionFor(ServerState &state, EmployeeRecord &record, Instant at)
{
    const ClockSession *clockSession = record.attendance.sessionCovering(at);
    const std::optional<std::int64_t> timeTrackingId =
        clockSession ? std::optional<std::int64_t>(clockSession->timeTrackingId) : std::nullopt;
    const std::string workDate = clockSession ? clockSession->workDate : localDate(at);
    if (const DesktopSession *existing = record.activity.findSession(timeTrackingId, workDate)) {
        return existing->id;
    }
    const std::int64_t id = state.nextId(IdKind::desktopSession);
    record.activity.sessions.push_back({id, timeTrackingId, workDate});
    return id;
}

} // namespace devserver
