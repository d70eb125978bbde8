#pragma once

#include <QList>
#include <QString>

#include <optional>

// The password rules, in the order the requirements box lists them.
enum class PasswordRule { minLength, uppercase, lowercase, digit, special };

// Input rules of the sign-in and password-recovery forms.
namespace AuthValidators {

inline constexpr int kMinPasswordLength = 8;

// None, or empty after trimming.
bool isBlank(const std::optional<QString> &text);
// Exactly six ASCII digits.
bool isValidOtp(const QString &code);
bool passwordsMatch(const QString &password, const QString &confirmation);
// The rules `password` does not satisfy, in rule order.
QList<PasswordRule> unmetPasswordRules(const QString &password);
bool isStrongPassword(const QString &password);

// Every rule, in order.
const QList<PasswordRule> &passwordRules();
// The sentence ending "New password must: ..." for the rule.
QString requirementText(PasswordRule rule);

} // namespace AuthValidators
