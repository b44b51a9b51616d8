// Sequences a short music loop from the sound synthesiser: a tempo, a number of steps
// per beat, and tracks of note steps, each track with its own instrument (synth
// parameters). The result is one loopable clip.
//
// A track's notes are whitespace-separated steps: a note name with octave ("C4",
// "F#3", "Bb5"), "." for a rest, "-" to hold the previous note one more step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSynth.h"

namespace reef {

struct MusicTrack {
    SynthParams instrument;      // envelope times below replace its attack / sustain / decay
    float attackSeconds = 0.01f;
    float releaseSeconds = 0.15f;
    float gain = 1;              // mix level of the track
    std::string notes;
};

struct MusicSong {
    std::string name;
    float bpm = 110;
    int stepsPerBeat = 2;
    std::vector<MusicTrack> tracks;
};

class MusicSequencer {
public:
    // Frequency in Hz of a note name ("A4" = 440); a negative value for a bad name.
    static double NoteFrequency(std::string_view note);
    // Number of steps of the longest track.
    static int StepCount(const MusicSong& song);
    // Renders the song; the clip's length is exactly the steps' length, and notes ringing
    // past the end wrap to the start, so the clip loops without a seam.
    static SoundClip Render(const MusicSong& song);
};

}  // namespace reef
