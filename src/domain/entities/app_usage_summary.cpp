#include "domain/entities/app_usage_summary.h"

#include "domain/entities/json_fields.h"

nlohmann::ordered_json AppUsageSummary::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["type"] = JsonFields::toUtf8(type);
    json["identifier"] = JsonFields::toUtf8(identifier);
    json["title"] = JsonFields::toUtf8(title);
    json["focus_seconds"] = focusSeconds;
    return json;
}

AppUsageSummary AppUsageSummary::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonFields;
    return AppUsageSummary{textOr(json, "type", QStringLiteral("app")), textOr(json, "identifier", QString()),
                           textOr(json, "title", QString()), integerOrZero(json, "focus_seconds")};
}
