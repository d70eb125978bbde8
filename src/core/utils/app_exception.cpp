#include "core/utils/app_exception.h"

AppException::AppException(QString message)
    : _message(std::move(message))
    , _utf8(_message.toUtf8())
{
}

QString describeError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}
