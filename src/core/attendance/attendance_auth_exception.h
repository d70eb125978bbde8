#pragma once

#include "core/utils/app_exception.h"

// A refusal of sign-in or password recovery, with the sentence the user sees.
class AttendanceAuthException : public AppException {
public:
    using AppException::AppException;
};
