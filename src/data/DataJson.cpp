#include "data/DataJson.h"

#include "data/json/JsonIO.h"

namespace reef {

namespace {

template <class T>
bool ReadText(std::string_view text, T& out, const JsonReadContext& context, std::string* error) {
    datajson::Json j;
    if (!datajson::ParseObject(text, j, error)) return false;
    T value = out;
    datajson::Reader(context).ReadMembers(j, value, "");
    out = std::move(value);
    return true;
}

template <class T>
std::string WriteText(const T& value, int indent) {
    return datajson::Write(value).dump(indent);
}

}  // namespace

#define REEF_DATA_JSON(Type)                                                                     \
    bool FromJsonText(std::string_view text, Type& out, const JsonReadContext& context,           \
                      std::string* error) {                                                        \
        return ReadText(text, out, context, error);                                                \
    }                                                                                              \
    std::string ToJsonText(const Type& value, int indent) { return WriteText(value, indent); }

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
