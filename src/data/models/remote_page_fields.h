#pragma once

#include <nlohmann/json.hpp>

#include <QtGlobal>

// The paging fields the server's lists share: "current", "per", "total", "next_page_url".
struct RemotePageFields {
    qint64 currentPage = 1;
    qint64 perPage = 20;
    qint64 total = 0;
    bool hasMore = false;

    // `itemCount` stands in for a missing total.
    static RemotePageFields fromJson(const nlohmann::ordered_json &page, qint64 itemCount);
};
