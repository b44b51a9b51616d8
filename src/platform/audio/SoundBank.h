// The game's sounds as data: a JSON file of named synth sounds and sequenced music
// loops (content/audio/sounds.json), rendered to clips at start-up.
//
//   { "sounds": { "fishHit": { "wave": "noise", "baseFreq": 0.4, "decay": 0.3, ... } },
//     "music":  { "bgMusic": { "bpm": 112, "stepsPerBeat": 2,
//                              "tracks": [ { "instrument": {...}, "notes": "C4 - E4 ." } ] } } }
//
// Unknown fields are ignored; a bad entry logs a line and is skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSynth.h"

namespace reef {

class AudioPlayer;

class SoundBank {
public:
    // Parses the bank; false (and a log line) when the text is not a valid bank.
    bool Parse(const std::string& jsonText, const std::string& origin = "sounds");
    bool LoadFile(const std::string& path);

    // Renders every sound and song into clips and adds them to the player.
    void AddTo(AudioPlayer& player) const;
    std::vector<SoundClip> RenderAll() const;

    struct Sound {
        std::string name;
        SynthParams params;
    };
    const std::vector<Sound>& sounds() const { return sounds_; }
    const std::vector<MusicSong>& songs() const { return songs_; }

    // The default bank shipped in content/audio.
    static std::string DefaultPath();

private:
    std::vector<Sound> sounds_;
    std::vector<MusicSong> songs_;
};

}  // namespace reef
