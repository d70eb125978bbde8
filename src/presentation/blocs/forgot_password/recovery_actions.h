#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// What the password-recovery screen asks of the recovery state holder.
class RecoveryActions {
public:
    virtual ~RecoveryActions() = default;
    virtual void start(QString email, QString serviceCode) = 0;
    virtual QCoro::Task<> requestCode(QString email, QString serviceCode) = 0;
    virtual QCoro::Task<> verifyOtp(QString code) = 0;
    virtual QCoro::Task<> resendCode() = 0;
    virtual QCoro::Task<> resetPassword(QString confirmation, QString password) = 0;
    virtual void goBack() = 0;
    // Back to an empty first step.
    virtual void reset() = 0;
};
