// The members of every data record, by JSON name and in declaration order. The JSON
// reader and writer both walk these lists, so a record's format is written down once.
// Internal to src/data (included only by .cpp files and the JSON layer).
#pragma once

#include "data/BotLevelConfig.h"
#include "data/BotNameConfig.h"
#include "data/FirebaseConfig.h"
#include "data/FishAssetsConfig.h"
#include "data/FishBase.h"
#include "data/FishDataConfig.h"
#include "data/FishPoint.h"
#include "data/FlagAssetConfig.h"
#include "data/GamePlayConfig.h"

namespace reef::datajson {

// The visitor v is called once per member with the JSON name and a reference to the member, and
// the member's C++ type decides how it is read or written. Names must outlive the walk, because
// the reader keeps views of them; string literals do. A type becomes a record for the JSON layer
// by having an overload here, and one without it fails to compile there. Type is handled like
// other members: the constructor's kind is written out, and a text that lacks it keeps that kind.
template <class V> void VisitFields(V&& v, FishShopItem& r) {
    v("Type", r.Type);
    v("UnlockType", r.UnlockType);
    v("Description", r.Description);
}
template <class V> void VisitFields(V&& v, BladeShopItem& r) {
    v("Type", r.Type);
    v("UnlockType", r.UnlockType);
}
// UnlockType shares its JSON name with the fish and blade items but has its own enum, so the
// reader checks the number against the map values only.
template <class V> void VisitFields(V&& v, MapShopItem& r) {
    v("Type", r.Type);
    v("UnlockType", r.UnlockType);
}
// A member added to the struct but not to its list compiles, yet is neither read nor written, so
// both have to change together.
template <class V> void VisitFields(V&& v, FishData& r) {
    v("Id", r.Id);
    v("AssetId", r.AssetId);
    v("UnlockBy", r.UnlockBy);
    v("NumberFragment", r.NumberFragment);
    v("MoveSpeed", r.MoveSpeed);
    v("RushSpeed", r.RushSpeed);
    v("MaxEnergy", r.MaxEnergy);
    v("Skills", r.Skills);
    v("ShopData", r.ShopData);
}
template <class V> void VisitFields(V&& v, BladeData& r) {
    v("Id", r.Id);
    v("AssetId", r.AssetId);
    v("UnlockBy", r.UnlockBy);
    v("ShopData", r.ShopData);
}
// ShopData is optional: an empty one is written as null, and null in a text clears it, while
// leaving the member out keeps what the record had. BossScale stays 70 when the text does not give
// it.
template <class V> void VisitFields(V&& v, MapData& r) {
    v("Id", r.Id);
    v("AssetId", r.AssetId);
    v("Title", r.Title);
    v("Message", r.Message);
    v("BossId", r.BossId);
    v("BossScale", r.BossScale);
    v("ShopData", r.ShopData);
}
template <class V> void VisitFields(V&& v, FishBase& r) {
    v("Id", r.Id);
    v("Name", r.Name);
    v("Point", r.Point);
    v("IsBoss", r.IsBoss);
    v("CountryCode", r.CountryCode);
    v("FishData", r.FishData);
    v("BladeData", r.BladeData);
}
template <class V> void VisitFields(V&& v, FishPoint& r) {
    v("fID", r.fID);
    v("fPoint", r.fPoint);
    v("FishName", r.FishName);
}
// The reader takes each member on its own and compares none with another, so a rule between two
// members, such as IntervalMin and IntervalMax, is not checked here.
template <class V> void VisitFields(V&& v, BotLevelBase& r) {
    v("Level", r.Level);
    v("IntervalMin", r.IntervalMin);
    v("IntervalMax", r.IntervalMax);
    v("IntervalScan", r.IntervalScan);
    v("Range", r.Range);
    v("TargetFirst", r.TargetFirst);
    v("PercentSwitchTarget", r.PercentSwitchTarget);
    v("CanActiveRush", r.CanActiveRush);
    v("RushRate", r.RushRate);
}
template <class V> void VisitFields(V&& v, BotAppearInfo& r) {
    v("Id", r.Id);
    v("Session", r.Session);
    v("Ratio", r.Ratio);
}
// GetFishPoint takes the first step whose KillCount is at least the kill count, so steps belong in
// rising order. With steps 3 for 10 points and 5 for 20, a count of 4 gives 20; with the two
// swapped, a count of 2 would give 20 instead of 10.
template <class V> void VisitFields(V&& v, FishLevelUpPoint& r) {
    v("KillCount", r.KillCount);
    v("KillPoint", r.KillPoint);
}
// These strings are the format of both the delivered file and the stored override. If one is
// changed, existing texts no longer reach the member, which then keeps its default. Spelling
// matters to the letter: EngergyValue and EnergyValue are two separate members, with defaults 3
// and 0.
template <class V> void VisitFields(V&& v, GamePlayConfig& r) {
    v("CameraSpeed", r.CameraSpeed);
    v("RotateSpeed", r.RotateSpeed);
    // An int32_t member takes 30 or 30.0; for 30.5 the reader reports a fault and keeps the
    // default 30.
    v("MaxEnergy", r.MaxEnergy);
    v("MaxBot", r.MaxBot);
    v("SpawnBotInterval", r.SpawnBotInterval);
    v("Fg1Speed", r.Fg1Speed);
    v("Fg2Speed", r.Fg2Speed);
    v("EnergyShushiValue", r.EnergyShushiValue);
    v("EngergyValue", r.EngergyValue);
    v("EnvergySkillValue", r.EnvergySkillValue);
    v("TimeMatch", r.TimeMatch);
    v("TimeMatchTuutorial", r.TimeMatchTuutorial);
    v("TotalRevivePerMap", r.TotalRevivePerMap);
    v("TimeplayToRevive", r.TimeplayToRevive);
    v("TimeoutRevive", r.TimeoutRevive);
    v("TimetoSkipRevive", r.TimetoSkipRevive);
    v("TimeDeadAnim", r.TimeDeadAnim);
    v("ZoomDeadFactor", r.ZoomDeadFactor);
    v("MaxNumberHeadAnim", r.MaxNumberHeadAnim);
    // Only true or false is accepted here; 1 or "true" is a fault and keeps the default.
    v("IsDebug", r.IsDebug);
    v("SushiValue", r.SushiValue);
    v("EnergyValue", r.EnergyValue);
    v("ScalePerSushi", r.ScalePerSushi);
    v("ScalePerKill", r.ScalePerKill);
    v("MaxScale", r.MaxScale);
    v("MaxScaleBoss", r.MaxScaleBoss);
    // A list in the text replaces the whole table of steps. Entry order is kept, and GetFishPoint
    // depends on it.
    v("ListFishLevelUp", r.ListFishLevelUp);
    // Put into ScaleSpeedForLevel, the defaults of these three give 0.5 + 3 * 0.1 = 0.8 at level 3
    // and stop at 1 from level 5 on.
    v("MinScaleSpeed", r.MinScaleSpeed);
    v("MaxScaleSpeed", r.MaxScaleSpeed);
    v("StepScaleSpeed", r.StepScaleSpeed);
    v("ExpandPerKillTimeout", r.ExpandPerKillTimeout);
    v("ExpandPerKillSize", r.ExpandPerKillSize);
    v("DartFloatingTimeout", r.DartFloatingTimeout);
    v("IntervalDartFloating", r.IntervalDartFloating);
    v("DartForwardSpeed", r.DartForwardSpeed);
    v("DartForwardTimeout", r.DartForwardTimeout);
    v("IntervalInkFloating", r.IntervalInkFloating);
    v("InkFloatingTimeout", r.InkFloatingTimeout);
    v("PreExpandSkill", r.PreExpandSkill);
    v("ReviveShieldTimeout", r.ReviveShieldTimeout);
    v("NumberAlgaesToGainSize", r.NumberAlgaesToGainSize);
    v("SizeGainAfterEatAlgaes", r.SizeGainAfterEatAlgaes);
    v("NumberAlgaesToGainSpeed", r.NumberAlgaesToGainSpeed);
    v("SpeedGainAfterEatAlgaes", r.SpeedGainAfterEatAlgaes);
    v("NumberKillToGainSize", r.NumberKillToGainSize);
    v("SizePercentGainAfterKillEnemies", r.SizePercentGainAfterKillEnemies);
    v("NumberKillToResetSize", r.NumberKillToResetSize);
    v("NumberKillToGainShield", r.NumberKillToGainShield);
    v("TimeoutShieldFromKillEnemies", r.TimeoutShieldFromKillEnemies);
    v("TimeoutShieldFromKillBoss", r.TimeoutShieldFromKillBoss);
    v("PercentFullManaToActiveSkill", r.PercentFullManaToActiveSkill);
    v("SpeedGainWhenFullEnergy", r.SpeedGainWhenFullEnergy);
    v("PercentEnergyCost", r.PercentEnergyCost);
    v("NumberSushiToActiveGainSpeed", r.NumberSushiToActiveGainSpeed);
    v("SpeedPercentGainAfterEatSushi", r.SpeedPercentGainAfterEatSushi);
    v("NumberKillToGainShield_2", r.NumberKillToGainShield_2);
    v("TimeoutShieldFromKillEnemies_2", r.TimeoutShieldFromKillEnemies_2);
    v("ChillyWaveTimeout", r.ChillyWaveTimeout);
    v("IntervalChillyWaveFloating", r.IntervalChillyWaveFloating);
    v("ChillyWaveDebuffDuration", r.ChillyWaveDebuffDuration);
    v("ChillyWaveReduceSpeedPercent", r.ChillyWaveReduceSpeedPercent);
    v("IntervalRushSpawnClone", r.IntervalRushSpawnClone);
    v("CloneRushSpawnScale", r.CloneRushSpawnScale);
    v("CloneRushSpawnAILevel", r.CloneRushSpawnAILevel);
}
template <class V> void VisitFields(V&& v, FishDataConfig& r) {
    v("FishDatas", r.FishDatas);
    v("BossDatas", r.BossDatas);
    v("BladeDatas", r.BladeDatas);
    v("MapDatas", r.MapDatas);
    v("CloneSmallBoss", r.CloneSmallBoss);
}
// Names are matched with their case, so botList has to keep its small first letter in the text.
template <class V> void VisitFields(V&& v, BotLevelConfig& r) {
    v("BotLevels", r.BotLevels);
    v("BossLevels", r.BossLevels);
    v("BotAppears", r.BotAppears);
    v("botList", r.botList);
}
template <class V> void VisitFields(V&& v, BotName& r) {
    v("Country", r.Country);
    v("NameList", r.NameList);
}
template <class V> void VisitFields(V&& v, NameInfo& r) {
    v("Name", r.Name);
    v("Country", r.Country);
}
// BotNameList and botNameList differ only in the case of the first letter and are two members;
// swapping them in a text would fill the wrong one.
template <class V> void VisitFields(V&& v, BotNameConfig& r) {
    v("BotNameList", r.BotNameList);
    v("BossNameList", r.BossNameList);
    v("botNameList", r.botNameList);
}
template <class V> void VisitFields(V&& v, FishAsset& r) {
    v("Id", r.Id);
    v("DisplayName", r.DisplayName);
    v("Body", r.Body);
    v("Head", r.Head);
    v("Img", r.Img);
    v("Icon", r.Icon);
    v("BladeImg", r.BladeImg);
}
template <class V> void VisitFields(V&& v, BladeAsset& r) {
    v("Id", r.Id);
    v("DisplayName", r.DisplayName);
    v("Lv1", r.Lv1);
    v("Lv2", r.Lv2);
    v("Lv3", r.Lv3);
    v("Img", r.Img);
}
template <class V> void VisitFields(V&& v, MapAsset& r) {
    v("Id", r.Id);
    v("EvnCover", r.EvnCover);
    v("EnvTemplate", r.EnvTemplate);
    v("Img", r.Img);
}
template <class V> void VisitFields(V&& v, FishAssetsConfig& r) {
    v("FishAssets", r.FishAssets);
    v("BossAssets", r.BossAssets);
    v("BladeAssets", r.BladeAssets);
    v("MapAssets", r.MapAssets);
}
// The reader does not tie members to Kind: it accepts whatever text Kind holds, and the writer
// puts out all eleven members, so a circle is saved with zeros for the rectangle and triangle
// values it does not use.
template <class V> void VisitFields(V&& v, FlagShape& r) {
    v("Kind", r.Kind);
    v("Color", r.Color);
    v("x", r.x);
    v("y", r.y);
    v("w", r.w);
    v("h", r.h);
    v("r", r.r);
    v("x2", r.x2);
    v("y2", r.y2);
    v("x3", r.x3);
    v("y3", r.y3);
}
// The member is name, in small letters, unlike Name in other records. It is the key
// GetSpriteByCountryCode compares, so a flag whose text says Name keeps an empty one and is not
// found by its code.
template <class V> void VisitFields(V&& v, FlagSprite& r) {
    v("name", r.name);
    v("Vertical", r.Vertical);
    v("Stripes", r.Stripes);
    v("Shapes", r.Shapes);
}
// List order counts when a code appears twice: the lookup returns the earlier flag.
template <class V> void VisitFields(V&& v, FlagAssetConfig& r) {
    v("FlagSprites", r.FlagSprites);
}
template <class V> void VisitFields(V&& v, OfferInfo& r) {
    v("sessions", r.sessions);
    v("stepOutSession", r.stepOutSession);
}
// The ids are read without looking them up; LiveFishTable offers the table for such a check.
template <class V> void VisitFields(V&& v, SessionTutorial& r) {
    v("FishId", r.FishId);
    v("BladeId", r.BladeId);
}
// The naming styles are mixed, and each name has to match the text exactly as it stands,
// underscores and capitals included.
template <class V> void VisitFields(V&& v, FirebaseConfig& r) {
    v("AB_Revive", r.AB_Revive);
    v("AB_Offer", r.AB_Offer);
    v("AB_ZoomCamera", r.AB_ZoomCamera);
    v("AB_Matching", r.AB_Matching);
    v("AdsInterval", r.AdsInterval);
    v("AdsFirstShow", r.AdsFirstShow);
    v("AppId", r.AppId);
    v("EnableRating", r.EnableRating);
    v("offerInfo", r.offerInfo);
    v("sessionTutorial", r.sessionTutorial);
    v("camera_zoom_multiplier", r.camera_zoom_multiplier);
    v("start_camera_zoom_scale", r.start_camera_zoom_scale);
    v("max_camera_zoom", r.max_camera_zoom);
    v("min_value_revenue", r.min_value_revenue);
    v("config_max_day_send_revenue", r.config_max_day_send_revenue);
}

}  // namespace reef::datajson
