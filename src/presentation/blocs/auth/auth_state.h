#pragma once

#include <QString>

#include <variant>

// Where signing in stands.
struct AuthInitial {
    bool operator==(const AuthInitial &) const = default;
};
struct AuthLoading {
    bool operator==(const AuthLoading &) const = default;
};
struct AuthAuthenticated {
    bool operator==(const AuthAuthenticated &) const = default;
};
struct AuthUnauthenticated {
    bool operator==(const AuthUnauthenticated &) const = default;
};
struct AuthError {
    QString message;
    bool operator==(const AuthError &) const = default;
};

using AuthState = std::variant<AuthInitial, AuthLoading, AuthAuthenticated, AuthUnauthenticated, AuthError>;

inline bool isAuthenticated(const AuthState &state)
{
    return std::holds_alternative<AuthAuthenticated>(state);
}
