#pragma once

#include "core/utils/cubit.h"
#include "presentation/blocs/auth/auth_state.h"
#include "presentation/blocs/forgot_password/forgot_password_state.h"
#include "presentation/screens/forgot_password_screen.h"

#include <QPointer>
#include <QWidget>

class AppTheme;
class Clock;
class LoginScreen;
class QStackedLayout;
class RecoveryActions;
class SignInActions;
class TimerFactory;

// What the window shows while nobody is signed in: the sign-in screen, with the password
// recovery opened over it on request and closed again when it ends.
class SignInPage : public QWidget {
    Q_OBJECT

public:
    // The recovery's holder and actions are usually the same object, as are the sign-in's.
    struct Holders {
        Cubit<AuthState> &auth;
        SignInActions &signIn;
        Cubit<ForgotPasswordState> &recovery;
        RecoveryActions &recoveryActions;
    };

    SignInPage(const AppTheme &theme, Holders holders, const Clock &clock, TimerFactory &timers,
               QWidget *parent = nullptr);

    LoginScreen *loginScreen() const { return _login; }
    // None while the recovery is closed.
    ForgotPasswordScreen *recoveryScreen() const { return _recovery; }

Q_SIGNALS:
    // The title bar's buttons: the window goes to the tray.
    void hideRequested();

private:
    void openRecovery(const QString &email, const QString &serviceCode);
    void closeRecovery();

    const AppTheme &_theme;
    Holders _holders;
    QStackedLayout *_stack;
    LoginScreen *_login;
    QPointer<ForgotPasswordScreen> _recovery;
};
