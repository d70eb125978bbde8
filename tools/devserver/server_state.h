#pragma once

#include "account_directory.h"
#include "activity_ledger.h"
#include "attendance_book.h"
#include "productivity_map.h"
#include "wire_time.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

struct EmployeeRecord {
    AttendanceBook attendance;
    ActivityLedger activity;
};

struct PasswordResetCode {
    std::string code;
    Instant expiresAt = 0;
    bool verified = false;
};

enum class IdKind { timeTracking, desktopSession, batch, sessionState, screenshot };

// Everything the server knows, behind one lock: routes hold `mutex()` for the whole of their
// work, so each request sees and leaves a consistent state.
class ServerState {
public:
    ServerState(AccountDirectory accounts, ProductivityMap productivity);

    std::mutex &mutex() { return _mutex; }

    AccountDirectory &accounts() { return _accounts; }
    const AccountDirectory &accounts() const { return _accounts; }
    const ProductivityMap &productivity() const { return _productivity; }
    EmployeeRecord &recordOf(std::int64_t accountId) { return _records[accountId]; }
    std::int64_t nextId(IdKind kind) { return ++_lastIds[kind]; }

    std::string issueToken(std::int64_t accountId);
    std::optional<std::int64_t> accountForToken(const std::string &token) const;
    void revokeTokensOf(std::int64_t accountId);

    std::map<std::int64_t, PasswordResetCode> &resetCodes() { return _resetCodes; }

    // The stand-in for e-mail: messages the server would have sent, readable by the admin endpoint.
    void sendMail(const std::string &to, const std::string &subject, const std::string &text, Instant at);
    Json outbox() const { return _outbox; }

    // The snapshot holds every employee's records, the issued tokens (as digests) and changed
    // passwords; the accounts themselves always come from the seed.
    Json snapshot() const;
    void restore(const Json &snapshot);
    void saveTo(const std::filesystem::path &file) const;
    void loadFrom(const std::filesystem::path &file);

private:
    std::mutex _mutex;
    AccountDirectory _accounts;
    ProductivityMap _productivity;
    std::map<std::int64_t, EmployeeRecord> _records;
    std::map<std::string, std::int64_t> _tokenDigests;
    std::map<std::int64_t, PasswordResetCode> _resetCodes;
    std::map<IdKind, std::int64_t> _lastIds;
    Json _outbox = Json::array();
};

} // namespace devserver
