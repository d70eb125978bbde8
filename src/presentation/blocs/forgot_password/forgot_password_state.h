#pragma once

#include <QString>

#include <variant>

// What every step of the password recovery carries.
struct ForgotPasswordFields {
    QString email;
    QString serviceCode;
    bool isLoading = false;
    QString error; // empty: none
    bool operator==(const ForgotPasswordFields &) const = default;
};

struct ForgotPasswordRequestStep : ForgotPasswordFields {
    bool operator==(const ForgotPasswordRequestStep &) const = default;
};
struct ForgotPasswordVerifyStep : ForgotPasswordFields {
    int resendSecondsLeft = 0;
    bool operator==(const ForgotPasswordVerifyStep &) const = default;
};
struct ForgotPasswordResetStep : ForgotPasswordFields {
    QString code; // the verified code
    bool operator==(const ForgotPasswordResetStep &) const = default;
};
struct ForgotPasswordSuccess : ForgotPasswordFields {
    bool operator==(const ForgotPasswordSuccess &) const = default;
};

using ForgotPasswordState =
    std::variant<ForgotPasswordRequestStep, ForgotPasswordVerifyStep, ForgotPasswordResetStep, ForgotPasswordSuccess>;

// The steps in the order the screen shows them.
enum class ForgotPasswordStep { request, verify, reset, success };

inline ForgotPasswordStep stepOf(const ForgotPasswordState &state)
{
    return static_cast<ForgotPasswordStep>(state.index());
}

inline const ForgotPasswordFields &fieldsOf(const ForgotPasswordState &state)
{
    return std::visit([](const auto &step) -> const ForgotPasswordFields & { return step; }, state);
}
