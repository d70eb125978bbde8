#include "data/datasources/remote/clock_in_request_body.h"

nlohmann::ordered_json clockInRequestBody(bool confirm, std::optional<qint64> professionId,
                                          std::optional<qint64> siteId)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["platform"] = "desktop_tracker";
    if (professionId) {
        body["profession_id"] = *professionId;
    }
    if (professionId || confirm) {
        body["confirm"] = confirm;
    }
    if (professionId) {
        body["site_id"] = siteId ? nlohmann::ordered_json(*siteId) : nlohmann::ordered_json(nullptr);
    }
    return body;
}
