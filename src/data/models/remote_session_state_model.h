#pragma once

#include "domain/entities/session_state_entity.h"

#include <QList>

#include <nlohmann/json.hpp>

// The day's session states in the server's reply.
struct RemoteSessionStateModel {
    static QList<SessionStateEntity> listFromApiRoot(const nlohmann::ordered_json &root);
    static SessionStateEntity fromJson(const nlohmann::ordered_json &json);
};
