#pragma once

#include "core/attendance/token_vault.h"

// Keeps the access token in the desktop's Secret Service (GNOME Keyring, KWallet) through
// QtKeychain; the user record holds only "secret-service:<entry>".
class SecretServiceTokenVault : public TokenVault {
public:
    // `service` names the program's entries in the keyring.
    explicit SecretServiceTokenVault(QString service = QStringLiteral("DozazurEvidezu"));

    bool isProtectedForm(const QString &stored) const override;
    QCoro::Task<QString> protect(QString token) override;
    QCoro::Task<std::optional<QString>> unprotect(QString stored) override;
    QCoro::Task<> discard(QString stored) override;

private:
    QString _service;
};
