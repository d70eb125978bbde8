#pragma once

#include "core/utils/app_exception.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// Keeps the access token out of the preferences file. `protect` turns a token into the text
// stored in the user record in its place; `unprotect` turns that text back. On Linux the
// token goes to the Secret Service and the record holds a reference; a Windows build keeps
// the operating system's per-user encryption of the token in the record instead.
class TokenVault {
public:
    virtual ~TokenVault() = default;

    // True for the text `protect` makes (and never for a token a server hands out).
    virtual bool isProtectedForm(const QString &stored) const = 0;
    // Raises TokenVaultUnavailable when the secret store cannot be reached.
    virtual QCoro::Task<QString> protect(QString token) = 0;
    // None when the secret is gone; raises TokenVaultUnavailable when the store cannot be reached.
    virtual QCoro::Task<std::optional<QString>> unprotect(QString stored) = 0;
    // Forgets the secret behind a protected form; errors are ignored.
    virtual QCoro::Task<> discard(QString stored) = 0;
};

class TokenVaultUnavailable : public AppException {
public:
    using AppException::AppException;
};
