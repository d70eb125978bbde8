#pragma once

#include "core/database/database_exception.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

// A stored row that does not have the shape its model requires. Such rows are never written
// by this program; reading one fails the whole operation.
class StoredRowException : public DatabaseException {
public:
    using DatabaseException::DatabaseException;
};

// The read rules of the row models: required (absent or of another kind fails), optional
// (NULL is none; another kind fails) and integer-or-0 (any number, truncated; NULL is 0).
namespace RowReader {

QString requiredText(const QVariantMap &row, const char *column);
std::optional<QString> optionalText(const QVariantMap &row, const char *column);
qint64 requiredInteger(const QVariantMap &row, const char *column);
std::optional<qint64> optionalInteger(const QVariantMap &row, const char *column);
qint64 integerOrZero(const QVariantMap &row, const char *column);

// A stored local timestamp; fails unless the text is one.
QDateTime timestamp(const QString &text, const char *column);

} // namespace RowReader

// The stored form of an optional value: NULL for none.
template<typename T>
QVariant nullable(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
