#pragma once

#include "core/desktop/session_capabilities.h"

#include <QList>
#include <QString>

// One line of the permissions screen: what a part of the session is for, how it stands, and
// what the user can do when it is missing.
struct SessionCapabilityLine {
    QString name;
    bool available = false;
    QString status;
    QString remedy; // empty when nothing needs doing
};

QList<SessionCapabilityLine> describeSessionCapabilities(const SessionCapabilities &capabilities);
