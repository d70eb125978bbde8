#include "data/models/remote_page_fields.h"

#include "data/models/json_values.h"

RemotePageFields RemotePageFields::fromJson(const nlohmann::ordered_json &page, qint64 itemCount)
{
    using JsonValues::field;
    RemotePageFields fields;
    fields.currentPage = JsonValues::integer(field(page, "current")).value_or(1);
    fields.perPage = JsonValues::integer(field(page, "per")).value_or(20);
    fields.total = JsonValues::integer(field(page, "total")).value_or(itemCount);
    const QString next = JsonValues::textForm(field(page, "next_page_url")).value_or(QString());
    fields.hasMore = !next.isEmpty() && next != QStringLiteral("null");
    return fields;
}
