#include "data/models/remote_app_usage_model.h"

#include "data/models/json_values.h"
#include "data/models/remote_page_fields.h"

namespace {

QString wordOf(const nlohmann::ordered_json &json, const char *key)
{
    return JsonValues::textForm(JsonValues::field(json, key)).value_or(QString()).trimmed().toLower();
}

AppUsageType usageTypeOf(const QString &word)
{
    if (word == QLatin1String("app")) {
        return AppUsageType::app;
    }
    return word == QLatin1String("website") ? AppUsageType::website : AppUsageType::unknown;
}

ProductivityClass productivityClassOf(const QString &word)
{
    if (word == QLatin1String("productive")) {
        return ProductivityClass::productive;
    }
    if (word == QLatin1String("neutral")) {
        return ProductivityClass::neutral;
    }
    return word == QLatin1String("unproductive") ? ProductivityClass::unproductive : ProductivityClass::unknown;
}

} // namespace

AppUsagePage RemoteAppUsageModel::pageFromApiRoot(const nlohmann::ordered_json &root)
{
    using JsonValues::field;
    const nlohmann::ordered_json *data = JsonValues::objectField(root, "data");
    if (!data) {
        return AppUsagePage{};
    }
    const nlohmann::ordered_json *inner = JsonValues::objectField(*data, "data");
    const nlohmann::ordered_json &page = !data->contains("items") && inner ? *inner : *data;

    AppUsagePage result;
    if (const nlohmann::ordered_json *items = field(page, "items"); items && items->is_array()) {
        for (const nlohmann::ordered_json &item : *items) {
            if (item.is_object()) {
                result.items.append(fromJson(item));
            }
        }
    }
    const RemotePageFields paging = RemotePageFields::fromJson(page, result.items.size());
    result.currentPage = paging.currentPage;
    result.perPage = paging.perPage;
    result.total = paging.total;
    result.hasMore = paging.hasMore;
    return result;
}

AppUsageItem RemoteAppUsageModel::fromJson(const nlohmann::ordered_json &json)
{
    using JsonValues::field;
    AppUsageItem item;
    item.type = usageTypeOf(wordOf(json, "type"));
    item.identifier = JsonValues::textForm(field(json, "identifier")).value_or(QString());
    item.title = JsonValues::textForm(field(json, "title")).value_or(QString());
    item.categoryName = JsonValues::textForm(field(json, "category_name")).value_or(QString());
    item.productivityClass = productivityClassOf(wordOf(json, "productivity_class"));
    item.focusSeconds = JsonValues::integer(field(json, "focus_seconds")).value_or(0);
    item.percentOfDay = JsonValues::integer(field(json, "percent_of_day")).value_or(0);
    return item;
}
