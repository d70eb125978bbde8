#pragma once

#include "core/utils/app_exception.h"

#include <optional>

// A refusal of the desktop-tracking endpoints, or an upload that could not be sent.
class DesktopTrackingApiException : public AppException {
public:
    explicit DesktopTrackingApiException(QString message, std::optional<int> statusCode = std::nullopt)
        : AppException(std::move(message))
        , _statusCode(statusCode)
    {
    }

    // None when no response was involved.
    std::optional<int> statusCode() const { return _statusCode; }

private:
    std::optional<int> _statusCode;
};
