#pragma once

#include "activity_ledger.h"
#include "productivity_map.h"

#include <string>

namespace devserver {

// What the server makes of one day's reports, in the reply shapes the tracker reads.

Json activitySummary(const ActivityLedger &ledger, const std::string &date);
// Contiguous 15-minute slots from the first to the last reported minute of the day.
Json timelineSlots(const ActivityLedger &ledger, const std::string &date);
// type is "all", "app" or "website".
Json appUsageItems(const ActivityLedger &ledger, const std::string &date, const std::string &type,
                   const ProductivityMap &productivity);
Json sessionStateItems(const ActivityLedger &ledger, const std::string &date);
Json screenshotItems(const ActivityLedger &ledger, const std::string &date, const std::string &imageBaseUrl);

std::int64_t ratePercentage(double part, double whole);

} // namespace devserver
