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

// FromJsonText: false (with the reason in *error, `out` untouched) when the text is not
// a JSON object. Member faults do not fail the read.
#define REEF_DATA_JSON(Type)                                                             \
    bool FromJsonText(std::string_view text, Type& out, const JsonReadContext& context = {}, \
                      std::string* error = nullptr);                                     \
    std::string ToJsonText(const Type& value, int indent = -1);

REEF_DATA_JSON(FishShopItem)
REEF_DATA_JSON(BladeShopItem)
REEF_DATA_JSON(MapShopItem)
REEF_DATA_JSON(FishData)
REEF_DATA_JSON(BladeData)
REEF_DATA_JSON(MapData)
REEF_DATA_JSON(FishBase)
REEF_DATA_JSON(FishPoint)
REEF_DATA_JSON(BotLevelBase)
REEF_DATA_JSON(BotAppearInfo)
REEF_DATA_JSON(FishLevelUpPoint)
REEF_DATA_JSON(GamePlayConfig)
REEF_DATA_JSON(FishDataConfig)
REEF_DATA_JSON(BotLevelConfig)
REEF_DATA_JSON(BotName)
REEF_DATA_JSON(NameInfo)
REEF_DATA_JSON(BotNameConfig)
REEF_DATA_JSON(FishAsset)
REEF_DATA_JSON(BladeAsset)
REEF_DATA_JSON(MapAsset)
REEF_DATA_JSON(FishAssetsConfig)
REEF_DATA_JSON(FlagShape)
REEF_DATA_JSON(FlagSprite)
REEF_DATA_JSON(FlagAssetConfig)
REEF_DATA_JSON(OfferInfo)
REEF_DATA_JSON(SessionTutorial)
REEF_DATA_JSON(FirebaseConfig)

#undef REEF_DATA_JSON

}  // namespace reef
