#pragma once

#include <QString>

// Texts of the password-recovery flow that carry a value.
namespace ForgotPasswordStrings {

inline QString verifySubtitle(const QString &email)
{
    return QStringLiteral("Please enter a 6-digit code sent to ") + email;
}

inline QString resendIn(int seconds)
{
    return QStringLiteral("Resend the code in %1s").arg(seconds);
}

} // namespace ForgotPasswordStrings
