#include "data/datasources/platform/session_event_logger.h"

#include "core/time/clock.h"
#include "core/time/local_timestamp.h"
#include "core/utils/uuid_generator.h"
#include "data/datasources/local/session_event_dao.h"

QCoro::Task<> SessionEventLogger::log(SessionEventType type)
{
    const QDateTime now = _clock.now();
    const SessionEventModel event{_uuids.v4(), sessionEventTypeName(type), formatLocalTimestamp(now), std::nullopt};
    if (_onLogged) {
        _onLogged(type, now);
    }
    co_await _dao.insert(event);
}
