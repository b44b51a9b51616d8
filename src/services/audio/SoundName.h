// The names of the game's sound clips, as the sound bank (content/audio/gamesounds.json)
// spells them. A kill streak of n plays KillStreak followed by n ("Combo3").
#pragma once

#include <array>
#include <string>

namespace reef {

struct SoundName {
    static constexpr const char* BgMusic = "bgMusic";
    static constexpr const char* BgStartGame = "bgStartGame";
    static constexpr const char* BaldeUpgrade = "bladeUpgrade";
    static constexpr const char* FishDie = "fishDie";
    static constexpr const char* FishHit = "fishHit";
    static constexpr const char* FishRush = "fishRush";
    static constexpr const char* FishSlash = "fishSlash";
    static constexpr const char* EatSushi = "EatSushi";
    static constexpr const char* Siren = "siren";
    static constexpr const char* Win = "win";
    static constexpr const char* KillStreak = "Combo";

    // Every fixed clip name above (the kill-streak prefix is not a clip of its own).
    static constexpr std::array<const char*, 10> All = {BgMusic, BgStartGame, BaldeUpgrade, FishDie, FishHit,
                                                        FishRush, FishSlash, EatSushi, Siren, Win};
    // The streak levels the bank voices: Combo2 .. Combo6.
    static constexpr int FirstKillStreak = 2;
    static constexpr int LastKillStreak = 6;

    // "Combo" followed by the streak ("Combo3"); short enough to stay in the string's
    // own buffer, so a kill makes no heap allocation.
    static std::string KillStreakClip(int streak) { return std::string(KillStreak) + std::to_string(streak); }
};

}  // namespace reef
