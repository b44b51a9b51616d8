/*
 * Keeps three on/off switches as integers through PlayerPrefsHelper, so they land wherever it
 * sends them, web bridge or platform store. A switch that was never stored takes the default
 * passed here: 1 for the first two, 0 for EnableTansy.
 */
#include "persistence/GameConfigFlags.h"

#include "persistence/PlayerPrefsHelper.h"

namespace reef {

bool GameConfigFlags::EnableAds() { return PlayerPrefsHelper::GetInt(EnableAdsKey, 1) > 0; }
void GameConfigFlags::SetEnableAds(bool value) { PlayerPrefsHelper::SetInt(EnableAdsKey, value ? 1 : 0); }
bool GameConfigFlags::EnableUI() { return PlayerPrefsHelper::GetInt(EnableUIKey, 1) > 0; }
void GameConfigFlags::SetEnableUI(bool value) { PlayerPrefsHelper::SetInt(EnableUIKey, value ? 1 : 0); }
bool GameConfigFlags::EnableTansy() { return PlayerPrefsHelper::GetInt(EnableTansyKey, 0) > 0; }
void GameConfigFlags::SetEnableTansy(bool value) { PlayerPrefsHelper::SetInt(EnableTansyKey, value ? 1 : 0); }

}  // namespace reef
