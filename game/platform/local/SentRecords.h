#pragma once

#include <json/value.h>

namespace Brivel::local {

// What the stand-ins would have sent to the outside services, one JSON object a line, in a file
// of the data directory that a person can read. Keys and identifiers are never part of a record.
inline constexpr const char* kAnalyticsRecordFile = "analytics.jsonl";
inline constexpr const char* kGameCenterRecordFile = "gamecenter.jsonl";
inline constexpr const char* kPurchaseRecordFile = "purchases.jsonl";
inline constexpr const char* kShareRecordFile = "shares.jsonl";
inline constexpr const char* kAdRecordFile = "ads.jsonl";
inline constexpr const char* kMatchRecordFile = "match.jsonl";

// Appends the record, with the local time it was sent, as one line; a file that cannot be
// written costs one log line and nothing else.
void recordSent(const char* fileName, Json::Value record);

}  // namespace Brivel::local
