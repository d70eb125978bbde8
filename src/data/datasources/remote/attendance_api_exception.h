#pragma once

#include "core/utils/app_exception.h"

#include <optional>

// A refusal of the attendance endpoints, or an action that could not be sent.
class AttendanceApiException : public AppException {
public:
    explicit AttendanceApiException(QString message, std::optional<int> statusCode = std::nullopt)
        : AppException(std::move(message))
        , _statusCode(statusCode)
    {
    }

    // None when the failure happened before any reply.
    std::optional<int> statusCode() const { return _statusCode; }

private:
    std::optional<int> _statusCode;
};
