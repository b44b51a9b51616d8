// content/audio/*.json: the sound bank (synth sounds and sequenced music), then what
// the sequencer reads of each song before rendering: its step count and every note.
// Rendering itself is left out: its length follows the envelope the bank asks for.
#include <sstream>

#include "FuzzSupport.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SoundBank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    SoundBank bank;
    if (!bank.Parse(std::string(fuzz::Text(data, size)), "fuzz")) {
        FUZZ_CHECK(bank.sounds().empty() && bank.songs().empty());
        return 0;
    }
    for (const SoundBank::Sound& s : bank.sounds()) (void)SoundSynth::FrequencyOf(s.params.baseFreq);
    for (const MusicSong& song : bank.songs()) {
        FUZZ_CHECK(song.stepsPerBeat >= 1);
        (void)MusicSequencer::StepCount(song);
        for (const MusicTrack& track : song.tracks) {
            std::istringstream steps(track.notes);
            std::string step;
            while (steps >> step) {
                double hz = MusicSequencer::NoteFrequency(step);
                if (hz > 0) (void)SoundSynth::BaseFreqFor(hz);
            }
        }
    }
    return 0;
}
