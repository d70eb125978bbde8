#pragma once

#include <QCoro/QCoroTask>

// What signing out does to the data kept on this computer, before the stored sign-in goes.
class LogoutLocalCleanup {
public:
    virtual ~LogoutLocalCleanup() = default;
    virtual QCoro::Task<> clearLocalData() = 0;
};
