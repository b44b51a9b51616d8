// The least audio for a match: it remembers the last music and the sounds asked for,
// so the flow can be checked without a sound device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "match/ui/IMatchAudio.h"
#include "platform/core/Component.h"

namespace reef {

class StandInAudio : public Component, public IMatchAudio {
public:
    static constexpr size_t kKeep = 32;

    void PlayMusic(std::string_view name) override { music_ = name; }
    void PlaySound(std::string_view name) override {
        if (sounds_.size() >= kKeep) sounds_.erase(sounds_.begin());
        sounds_.emplace_back(name);
    }
    void StopAllSounds() override { ++stops_; }
    void HapticKill() override { ++hapticKills_; }
    void HapticDead() override { ++hapticDeaths_; }

    const std::string& music() const { return music_; }
    const std::vector<std::string>& sounds() const { return sounds_; }
    int stops() const { return stops_; }
    int hapticKills() const { return hapticKills_; }
    int hapticDeaths() const { return hapticDeaths_; }

private:
    std::string music_;
    std::vector<std::string> sounds_;
    int stops_ = 0;
    int hapticKills_ = 0;
    int hapticDeaths_ = 0;
};

}  // namespace reef
