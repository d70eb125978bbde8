#include "core/attendance/auth_error_message.h"

#include "core/attendance/attendance_auth_exception.h"
#include "core/network/network_error.h"

QString authErrorMessageFor(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AttendanceAuthException &refusal) {
        return refusal.message();
    } catch (const NetworkFailure &) {
        return errorMessageFor(error);
    } catch (...) {
        return QStringLiteral("An error occurred, please try again later");
    }
}
