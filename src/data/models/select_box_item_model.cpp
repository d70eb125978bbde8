#include "data/models/select_box_item_model.h"

#include "data/models/json_values.h"

SelectBoxItemModel SelectBoxItemModel::fromJson(const nlohmann::ordered_json &json)
{
    using JsonValues::field;
    return SelectBoxItemModel{JsonValues::integer(field(json, "id")), JsonValues::textForm(field(json, "name")),
                              JsonValues::textForm(field(json, "title"))};
}
