#pragma once

#include "core/attendance/token_vault.h"

// Keeps the access token in the user record encrypted for the current Windows user (DPAPI):
// "dpapi:" followed by the protected bytes in Base64. Only this user on this computer can
// read it back.
class WindowsTokenVault final : public TokenVault {
public:
    bool isProtectedForm(const QString &stored) const override;
    QCoro::Task<QString> protect(QString token) override;
    QCoro::Task<std::optional<QString>> unprotect(QString stored) override;
    // Nothing is kept outside the record.
    QCoro::Task<> discard(QString) override { co_return; }
};
