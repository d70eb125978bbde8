#pragma once

#include "http_types.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

struct Profession {
    std::int64_t id = 0;
    std::string name;
    std::string title;
};

struct Site {
    std::int64_t id = 0;
    std::string name;
    std::string title;
    std::vector<Profession> professions;
};

struct Shift {
    int startMinutes = 0; // minutes since midnight, local
    int endMinutes = 0;
    std::optional<std::int64_t> professionId;
};

// When clocking out asks for a reason first.
enum class ClockOutReasonRule { never, beforeShiftEnd, always };

// One employee as the company configured them; only the password changes at run time.
struct Account {
    std::int64_t id = 0;
    std::string email;
    std::string userName;
    std::string passwordHash; // see secrets.h
    std::string serviceCode;
    std::string firstName;
    std::string lastName;
    std::optional<std::string> phone;
    std::optional<std::string> job;
    std::optional<std::string> image;
    bool isManager = false;
    bool isShiftUser = false;
    bool unscheduledShiftAllowed = false;
    bool locationRequired = false;
    std::optional<Shift> shift;
    std::optional<double> defaultWorkMinutes;
    std::optional<double> defaultBreakMinutes;
    ClockOutReasonRule clockOutReason = ClockOutReasonRule::never;
    std::set<std::int64_t> unqualifiedProfessionIds; // clocking in for these needs a confirmation
    std::vector<Site> sites;

    std::string displayName() const;
    Json signInModel() const;
    const Site *findSite(std::int64_t siteId) const;
    bool offersProfession(std::int64_t professionId, std::optional<std::int64_t> siteId) const;
};

// The accounts of every company this server stands in for, read from a seed file.
class AccountDirectory {
public:
    // Throws std::runtime_error naming the first thing wrong in the seed.
    static AccountDirectory fromSeed(const Json &seed);

    bool knowsServiceCode(const std::string &serviceCode) const;
    // Signing in accepts the e-mail address (any case) or the user name.
    Account *findByLogin(const std::string &serviceCode, const std::string &login);
    Account *findById(std::int64_t id);
    const std::vector<Account> &all() const { return _accounts; }

private:
    std::vector<Account> _accounts;
};

} // namespace devserver
