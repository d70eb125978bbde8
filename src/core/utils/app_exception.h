#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

// Base of every failure the application raises on purpose: it carries the sentence a user
// may be shown.
class AppException : public std::exception {
public:
    explicit AppException(QString message);

    const QString &message() const noexcept { return _message; }
    const char *what() const noexcept override { return _utf8.constData(); }

private:
    QString _message;
    QByteArray _utf8;
};

// An operation this platform or build cannot perform.
class UnsupportedOperationException : public AppException {
public:
    using AppException::AppException;
};

// A broken promise inside the program itself (registering twice, reading before setting).
// Never caught on purpose; start-up shows it like any other failure.
class ProgrammingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The error object converted to text, as the failure screens and logs show it.
QString describeError(const std::exception_ptr &error);
