#pragma once

#include "core/utils/cubit.h"
#include "presentation/blocs/auth/auth_state.h"
#include "presentation/blocs/auth/sign_in_actions.h"

#include <QCoro/QCoroTask>

class AttendanceAuthService;
class AttendanceAuthStorage;
class LogoutLocalCleanup;
class UserSessionSwitcher;

// The sign-in state of the process. A sign-in kept from an earlier run counts at once, so a
// restart goes straight to the dashboard.
class AuthCubit : public Cubit<AuthState>, public SignInActions {
    Q_OBJECT

public:
    AuthCubit(AttendanceAuthService &service, LogoutLocalCleanup &cleanup, AttendanceAuthStorage &storage,
              UserSessionSwitcher &sessions, QObject *parent = nullptr);

    // Signs in with the stored server. One sign-in at a time; ignored while signed in. Every
    // failure ends in AuthError with the sentence to show, and leaves nothing stored.
    QCoro::Task<> login(QString emailOrUserName, QString password, QString serviceCode) override;
    // Clears the local data (a failure there is logged and passed over), then the stored
    // sign-in. A second call while one runs does nothing.
    QCoro::Task<> logout();
    // The server every later request goes to.
    QCoro::Task<> saveBaseUrl(QString url) override;

private:
    QCoro::Task<> signIn(QString email, QString password, QString serviceCode);

    AttendanceAuthService &_service;
    LogoutLocalCleanup &_cleanup;
    AttendanceAuthStorage &_storage;
    UserSessionSwitcher &_sessions;
    bool _signingOut = false;
};
