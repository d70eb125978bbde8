#pragma once

#include <QString>

#include <exception>

// What the sign-in and recovery screens show for a failed request: the server's own refusal,
// one sentence per kind of network failure, and a general sentence for anything else.
QString authErrorMessageFor(const std::exception_ptr &error);
