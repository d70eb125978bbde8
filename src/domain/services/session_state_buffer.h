#pragma once

#include "domain/entities/session_event_type.h"
#include "domain/entities/session_state_change.h"

#include <QList>

#include <optional>

// The session state changes since the last batch, in the server's words.
class SessionStateBuffer {
public:
    // The server's name for a session event; none for a plain stop, which the server never hears.
    static std::optional<QString> wireStateOf(SessionEventType type);

    void add(SessionEventType type, const QDateTime &at);
    // Oldest first; the buffer is empty afterwards.
    QList<SessionStateChange> drain();
    bool isEmpty() const { return _changes.isEmpty(); }
    void reset();

private:
    QList<SessionStateChange> _changes;
};
