#include "core/utils/uuid_generator.h"

#include <QUuid>

QString UuidGenerator::v4() const
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
