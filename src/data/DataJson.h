// JSON text of every data record. Reading starts from the record it is given (the
// defaults, normally) and overwrites only the members the text holds; lists are
// replaced whole; enumerations are integers. A member of the wrong type or an unknown
// enumeration value is logged with its place and keeps its value. Writing gives every
// member in declaration order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/BotLevelConfig.h"
#include "data/BotNameConfig.h"
#include "data/FirebaseConfig.h"
#include "data/FishAssetsConfig.h"
#include "data/FishBase.h"
#include "data/FishDataConfig.h"
#include "data/FishPoint.h"
#include "data/FlagAssetConfig.h"
#include "data/GamePlayConfig.h"

namespace reef {

struct JsonReadContext {
    std::string source;  // names the text in log lines, e.g. "configs/fishdataconfig.json"
    std::vector<std::string>* problems = nullptr;  // every fault is also added here
    bool reportUnknownMembers = false;  // content checks: a misspelt member is a fault
    bool log = true;                    // write member faults to the log
};

// Every record with a JSON form.
#define REEF_DATA_JSON_RECORDS(X) \
    X(FishShopItem) \
    X(BladeShopItem) \
    X(MapShopItem) \
    X(FishData) \
    X(BladeData) \
    X(MapData) \
    X(FishBase) \
    X(FishPoint) \
    X(BotLevelBase) \
    X(BotAppearInfo) \
    X(FishLevelUpPoint) \
    X(GamePlayConfig) \
    X(FishDataConfig) \
    X(BotLevelConfig) \
    X(BotName) \
    X(NameInfo) \
    X(BotNameConfig) \
    X(FishAsset) \
    X(BladeAsset) \
    X(MapAsset) \
    X(FishAssetsConfig) \
    X(FlagShape) \
    X(FlagSprite) \
    X(FlagAssetConfig) \
    X(OfferInfo) \
    X(SessionTutorial) \
    X(FirebaseConfig)

// FromJsonText: false (with the reason in *error, `out` untouched) when the text is not
// a JSON object. Member faults do not fail the read.
#define REEF_DATA_JSON(Type)                                                             \
    bool FromJsonText(std::string_view text, Type& out, const JsonReadContext& context = {}, \
                      std::string* error = nullptr);                                     \
    std::string ToJsonText(const Type& value, int indent = -1);

REEF_DATA_JSON_RECORDS(REEF_DATA_JSON)

#undef REEF_DATA_JSON

}  // namespace reef
