// The public sign-in and password-recovery endpoints: no token, only the company's service code.
#include "json_fields.h"
#include "request_auth.h"
#include "routes.h"
#include "secrets.h"

#include <cstdio>

namespace devserver {

namespace {

constexpr Instant resetCodeLifetimeSeconds = 10 * 60;
constexpr std::size_t shortestPassword = 8;

Json success(const std::string &message)
{
    return {{"status", true}, {"message", message}};
}

std::string sixDigitCode()
{
    const unsigned long long value = std::stoull(randomHex(4), nullptr, 16) % 1'000'000ULL;
    char code[32];
    std::snprintf(code, sizeof code, "%06llu", value);
    return code;
}

Account &accountByLogin(ServerState &state, const std::string &serviceCode, const std::string &login)
{
    Account *account = state.accounts().findByLogin(serviceCode, login);
    if (account == nullptr) {
        failValidation("email", "We can't find a user with that email address.");
    }
    return *account;
}

// A code that matches and has not expired; it stays usable until the password is reset.
void requireValidCode(ServerState &state, const Account &account, const std::string &otp, Instant now)
{
    const auto found = state.resetCodes().find(account.id);
    if (found == state.resetCodes().end() || found->second.code != otp || found->second.expiresAt < now) {
        failValidation("otp", "The verification code is invalid or has expired.");
    }
}

} // namespace

void addAuthRoutes(Router &router, ServerContext &context)
{
    const std::string auth = std::string(apiPrefix) + "auth/";

    router.add("POST", auth + "login", [&context](const HttpRequest &request) {
        std::lock_guard lock(context.state.mutex());
        const std::string serviceCode = requireKnownServiceCode(request, context.state);
        const Json body = parseJsonObjectBody(request);
        const std::string login = requiredString(body, "email");
        const std::string password = requiredString(body, "password");
        Account *account = context.state.accounts().findByLogin(serviceCode, login);
        if (account == nullptr || !passwordMatches(account->passwordHash, password)) {
            throw HttpError(401, "Invalid credentials");
        }
        Json reply = success("Login successful");
        reply["data"] = {{"token", context.state.issueToken(account->id)}, {"model", account->signInModel()}};
        return jsonResponse(200, reply);
    });

    router.add("POST", auth + "forgot-password", [&context](const HttpRequest &request) {
        std::lock_guard lock(context.state.mutex());
        const std::string serviceCode = requireKnownServiceCode(request, context.state);
        const Json body = parseJsonObjectBody(request);
        const Account &account = accountByLogin(context.state, serviceCode, requiredString(body, "email"));
        const Instant now = context.clock.now();
        const std::string code = sixDigitCode();
        context.state.resetCodes()[account.id] = {code, now + resetCodeLifetimeSeconds, false};
        context.state.sendMail(account.email, "Your password reset code",
                               "Your verification code is " + code + ". It expires in 10 minutes.", now);
        return jsonResponse(200, success("We have sent a verification code to your email."));
    });

    router.add("POST", auth + "verify-otp", [&context](const HttpRequest &request) {
        std::lock_guard lock(context.state.mutex());
        const std::string serviceCode = requireKnownServiceCode(request, context.state);
        const Json body = parseJsonObjectBody(request);
        const Account &account = accountByLogin(context.state, serviceCode, requiredString(body, "email"));
        requireValidCode(context.state, account, requiredString(body, "otp"), context.clock.now());
        context.state.resetCodes()[account.id].verified = true;
        return jsonResponse(200, success("The verification code is valid."));
    });

    router.add("POST", auth + "reset-password", [&context](const HttpRequest &request) {
        std::lock_guard lock(context.state.mutex());
        const std::string serviceCode = requireKnownServiceCode(request, context.state);
        const Json body = parseJsonObjectBody(request);
        Account &account = accountByLogin(context.state, serviceCode, requiredString(body, "email"));
        requireValidCode(context.state, account, requiredString(body, "otp"), context.clock.now());
        const std::string password = requiredString(body, "password");
        if (password.size() < shortestPassword) {
            failValidation("password", "The password must be at least 8 characters.");
        }
        if (requiredString(body, "password_confirmation") != password) {
            failValidation("password", "The password confirmation does not match.");
        }
        account.passwordHash = hashPassword(password);
        context.state.resetCodes().erase(account.id);
        context.state.revokeTokensOf(account.id);
        return jsonResponse(200, success("Your password has been reset."));
    });
}

} // namespace devserver
