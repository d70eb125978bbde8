#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Points the local data at the user who just signed in.
class UserSessionSwitcher {
public:
    virtual ~UserSessionSwitcher() = default;
    virtual QCoro::Task<> switchToUser(QString userId) = 0;
};
