#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// What the sign-in screen asks of the sign-in state holder.
class SignInActions {
public:
    virtual ~SignInActions() = default;
    virtual QCoro::Task<> login(QString emailOrUserName, QString password, QString serviceCode) = 0;
    virtual QCoro::Task<> saveBaseUrl(QString url) = 0;
};
