#include "infrastructure/windows/windows_token_vault.h"

#include "infrastructure/windows/win32/data_protection.h"

namespace {

const QString kPrefix = QStringLiteral("dpapi:");

} // namespace

bool WindowsTokenVault::isProtectedForm(const QString &stored) const
{
    return stored.startsWith(kPrefix);
}

QCoro::Task<QString> WindowsTokenVault::protect(QString token)
{
    const QByteArray utf8 = token.toUtf8();
    const auto blob = win32::protectForCurrentUser(std::vector<std::uint8_t>(utf8.begin(), utf8.end()));
    if (!blob) {
        throw TokenVaultUnavailable(QStringLiteral("Windows data protection refused to protect the access token."));
    }
    const QByteArray bytes(reinterpret_cast<const char *>(blob->data()), qsizetype(blob->size()));
    co_return kPrefix + QString::fromLatin1(bytes.toBase64());
}

QCoro::Task<std::optional<QString>> WindowsTokenVault::unprotect(QString stored)
{
    const QByteArray bytes = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    const auto plain = win32::unprotectForCurrentUser(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!plain) {
        co_return std::nullopt; // protected by another user or computer: the token is gone
    }
    co_return QString::fromUtf8(reinterpret_cast<const char *>(plain->data()), qsizetype(plain->size()));
}
