/*
 * Reads a JSON sound bank into synth parameters and songs, and renders them to clips on request.
 * LoadFile passes the file's text to Parse, which appends to the two lists; AddTo renders both
 * lists and moves the clips into the player. Loading has to come first, since an empty bank simply
 * adds nothing. Rendered clips are not kept, so each RenderAll does the whole synthesis again.
 */
#include "platform/audio/SoundBank.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/system/ContentPath.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
using nlohmann::json;

SynthWave WaveOf(const std::string& s) {
    if (s == "sawtooth" || s == "saw") return SynthWave::Sawtooth;
    if (s == "sine") return SynthWave::Sine;
    if (s == "noise") return SynthWave::Noise;
    if (s == "triangle") return SynthWave::Triangle;
    // Any other name, a misspelt one included, falls back to the square wave without a log line.
    return SynthWave::Square;
}

// Leaves `out` as it is when the key is missing or not a number, so the caller's default stands.
void Read(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number()) out = it->get<float>();
}

SynthParams ParseParams(const json& j) {
    SynthParams p;
    if (auto it = j.find("wave"); it != j.end() && it->is_string()) p.wave = WaveOf(it->get<std::string>());
    Read(j, "baseFreq", p.baseFreq);
    // Read after baseFreq, so "hz" wins when an entry gives both.
    if (auto it = j.find("hz"); it != j.end() && it->is_number()) p.baseFreq = SoundSynth::BaseFreqFor(it->get<double>());
    Read(j, "freqLimit", p.freqLimit);
    Read(j, "freqRamp", p.freqRamp);
    Read(j, "freqDeltaRamp", p.freqDeltaRamp);
    Read(j, "vibratoStrength", p.vibratoStrength);
    Read(j, "vibratoSpeed", p.vibratoSpeed);
    Read(j, "arpMod", p.arpMod);
    Read(j, "arpSpeed", p.arpSpeed);
    Read(j, "duty", p.duty);
    Read(j, "dutyRamp", p.dutyRamp);
    Read(j, "repeatSpeed", p.repeatSpeed);
    Read(j, "phaserOffset", p.phaserOffset);
    Read(j, "phaserRamp", p.phaserRamp);
    Read(j, "lpfFreq", p.lpfFreq);
    Read(j, "lpfRamp", p.lpfRamp);
    Read(j, "lpfResonance", p.lpfResonance);
    Read(j, "hpfFreq", p.hpfFreq);
    Read(j, "hpfRamp", p.hpfRamp);
    Read(j, "attack", p.attack);
    Read(j, "sustain", p.sustain);
    Read(j, "punch", p.punch);
    Read(j, "decay", p.decay);
    Read(j, "volume", p.volume);
    // Only a non-negative whole number counts; a seed of -1 or 1.5 leaves the default.
    if (auto it = j.find("seed"); it != j.end() && it->is_number_unsigned()) p.seed = it->get<uint32_t>();
    return p;
}
}  // namespace

std::string SoundBank::DefaultPath() { return ContentPath("audio/sounds.json"); }

bool SoundBank::Parse(const std::string& text, const std::string& origin) {
    std::string why = "the text is not a JSON object";
    json root = ParseJson<json>(text, &why);
    // A discarded value is how nlohmann marks a failed parse. Text that parses to something else,
    // such as an array, is refused as well.
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(text::Cat("Sound bank ", origin, " is not valid JSON: ", why));
        return false;
    }
    // Both sections are optional: a bank without "sounds" or "music" still loads and returns true.
    if (auto s = root.find("sounds"); s != root.end() && s->is_object()) {
        for (auto it = s->begin(); it != s->end(); ++it) {
            if (!it.value().is_object()) {
                Log::Warning(text::Cat("Sound bank ", origin, ": sound ", it.key(), " is not an object"));
                continue;
            }
            // Appended without a check for duplicates, so parsing a second bank adds to the first.
            sounds_.push_back({it.key(), ParseParams(it.value())});
        }
    }
    if (auto m = root.find("music"); m != root.end() && m->is_object()) {
        for (auto it = m->begin(); it != m->end(); ++it) {
            const json& j = it.value();
            // The order of tests matters: on a const json object, operator[] must not be used with
            // a key that is absent, so contains comes first.
            if (!j.is_object() || !j.contains("tracks") || !j["tracks"].is_array()) {
                Log::Warning(text::Cat("Sound bank ", origin, ": song ", it.key(), " has no tracks"));
                continue;
            }
            MusicSong song;
            song.name = it.key();
            Read(j, "bpm", song.bpm);
            // Zero or a negative count is raised to 1; a fractional one is ignored and the default
            // stays.
            if (auto spb = j.find("stepsPerBeat"); spb != j.end() && spb->is_number_integer())
                song.stepsPerBeat = std::max(1, spb->get<int>());
            for (const json& t : j["tracks"]) {
                // Only the faulty track is dropped. A song left with no tracks is still stored and
                // renders to an empty clip.
                if (!t.is_object()) continue;
                MusicTrack track;
                if (auto ins = t.find("instrument"); ins != t.end() && ins->is_object()) track.instrument = ParseParams(*ins);
                Read(t, "attackSeconds", track.attackSeconds);
                Read(t, "releaseSeconds", track.releaseSeconds);
                Read(t, "gain", track.gain);
                if (auto n = t.find("notes"); n != t.end()) {
                    // Notes may be one string or an array of bars. The space after each bar keeps
                    // neighbouring steps apart: ["C4 -", "E4"] becomes "C4 - E4 ", not "C4 -E4".
                    if (n->is_string()) track.notes = n->get<std::string>();
                    else if (n->is_array())
                        for (const json& bar : *n)
                            if (bar.is_string()) track.notes += bar.get<std::string>() + " ";
                }
                song.tracks.push_back(std::move(track));
            }
            songs_.push_back(std::move(song));
        }
    }
    return true;
}

bool SoundBank::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(text::Cat("Sound bank not found: ", path));
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The path goes along as the origin, so log lines about bad entries name the file.
    return Parse(ss.str(), path);
}

std::vector<SoundClip> SoundBank::RenderAll() const {
    std::vector<SoundClip> clips;
    // Sounds come before songs, and AddTo keeps this order. As the player replaces clips of the
    // same name, a song wins over a sound that shares its name, and a later entry over an earlier
    // one.
    for (const Sound& s : sounds_) clips.push_back(SoundSynth::MakeClip(s.name, s.params));
    for (const MusicSong& song : songs_) clips.push_back(MusicSequencer::Render(song));
    return clips;
}

void SoundBank::AddTo(AudioPlayer& player) const {
    // The temporary vector lives until the loop ends, so each clip can be moved out of it instead
    // of copying its samples.
    for (SoundClip& c : RenderAll()) player.AddClip(std::move(c));
}

}  // namespace reef
