#pragma once

#include <QString>

// Random (version 4) UUIDs as lower-case text without braces. Each service that makes record
// identifiers holds its own generator; generators share no state.
class UuidGenerator {
public:
    QString v4() const;
};
