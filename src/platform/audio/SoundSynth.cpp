/*
 * Synthesises sounds in the manner of sfxr. For each output sample Render updates pitch, duty and
 * envelope once, then runs the oscillator, low-pass, high-pass and phaser kSuperSample times and
 * averages the results. All its state is local and the noise is seeded from the parameters, so
 * calls don't affect each other and equal parameters give equal samples. FrequencyOf and
 * BaseFreqFor convert between hertz and the sfxr pitch scale that Render works in.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace reef {

namespace {
// Small deterministic generator for the noise buffer.
struct NoiseRng {
    uint32_t s;
    float Next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};
// Periods are counted in these finer steps, so changing the factor shifts the pitch of sounds
// given by baseFreq.
constexpr int kSuperSample = 8;
}  // namespace

double SoundSynth::FrequencyOf(float baseFreq) {
    // sfxr: the period is 100 / (f^2 + 0.001) samples of the 8x over-sampled stream.
    double f = baseFreq;
    return static_cast<double>(kSampleRate) * kSuperSample / (100.0 / (f * f + 0.001));
}

float SoundSynth::BaseFreqFor(double hz) {
    // Solves the formula in FrequencyOf for f squared. Pitches too low for the 0.001 term would
    // come out negative, so they are held at 0 before the root.
    double f2 = hz * 100.0 / (static_cast<double>(kSampleRate) * kSuperSample) - 0.001;
    return static_cast<float>(std::sqrt(std::max(0.0, f2)));
}

std::vector<int16_t> SoundSynth::Render(const SynthParams& p) {
    // An xorshift generator that starts at zero yields only zeros, so seed 0 is replaced by 1.
    NoiseRng rng{p.seed ? p.seed : 1u};
    float noise[32];
    for (float& n : noise) n = rng.Next();

    double fperiod = 0, fmaxperiod = 0, fslide = 0, fdslide = 0;
    int period = 0;
    float squareDuty = 0, squareSlide = 0;
    double arpMod = 1;
    int arpTime = 0, arpLimit = 0;
    // Restarts pitch, slide, duty and arpeggio but not the envelope, filters, vibrato or phaser,
    // so a repeat strikes the tone again within one running envelope.
    auto resetTone = [&] {
        fperiod = 100.0 / (p.baseFreq * p.baseFreq + 0.001);
        period = static_cast<int>(fperiod);
        fmaxperiod = 100.0 / (p.freqLimit * p.freqLimit + 0.001);
        // The factor multiplies the period, so a positive ramp raises the pitch: 0.5 gives 1 -
        // 0.125 * 0.01 = 0.99875 per sample. Cubing keeps the sign.
        fslide = 1.0 - std::pow(static_cast<double>(p.freqRamp), 3.0) * 0.01;
        fdslide = -std::pow(static_cast<double>(p.freqDeltaRamp), 3.0) * 0.000001;
        squareDuty = 0.5f - p.duty * 0.5f;
        squareSlide = -p.dutyRamp * 0.00005f;
        // Also a factor on the period: 0.5 gives 0.775, a jump up in pitch, and -0.5 gives 3.5, a
        // jump down.
        arpMod = p.arpMod >= 0 ? 1.0 - std::pow(static_cast<double>(p.arpMod), 2.0) * 0.9
                               : 1.0 + std::pow(static_cast<double>(p.arpMod), 2.0) * 10.0;
        arpTime = 0;
        // The wait before the jump, in output samples: a speed of 0.5 gives 0.25 * 20000 + 32 =
        // 5032. Zero means no jump.
        arpLimit = p.arpSpeed == 1 ? 0 : static_cast<int>(std::pow(1.0f - p.arpSpeed, 2.0f) * 20000 + 32);
    };
    resetTone();

    // Filters.
    float fltp = 0, fltdp = 0, fltw = std::pow(p.lpfFreq, 3.0f) * 0.1f;
    float fltwd = 1.0f + p.lpfRamp * 0.0001f;
    // More resonance means less damping, so the filter rings longer.
    float fltdmp = 5.0f / (1.0f + std::pow(p.lpfResonance, 2.0f) * 20.0f) * (0.01f + fltw);
    fltdmp = std::min(fltdmp, 0.8f);
    float fltphp = 0, flthp = std::pow(p.hpfFreq, 2.0f) * 0.1f, flthpd = 1.0f + p.hpfRamp * 0.0003f;
    // Vibrato.
    float vibPhase = 0, vibSpeed = std::pow(p.vibratoSpeed, 2.0f) * 0.01f, vibAmp = p.vibratoStrength * 0.5f;
    // Envelope.
    int envLength[3] = {static_cast<int>(p.attack * p.attack * 100000.0f),
                        static_cast<int>(p.sustain * p.sustain * 100000.0f),
                        static_cast<int>(p.decay * p.decay * 100000.0f)};
    // A stage of at least one sample keeps the division by its length below defined.
    for (int& l : envLength) l = std::max(l, 1);
    // Phaser.
    float phaserBuffer[1024] = {};
    float fphase = std::pow(p.phaserOffset, 2.0f) * 1020.0f;
    // Squaring lost the sign, so it is put back: an offset of -0.5 gives 255, then -255.
    if (p.phaserOffset < 0) fphase = -fphase;
    float fdphase = std::pow(p.phaserRamp, 2.0f) * 1.0f;
    if (p.phaserRamp < 0) fdphase = -fdphase;
    int iphase = std::abs(static_cast<int>(fphase)), ipp = 0;
    // Repeat.
    int repTime = 0;
    int repLimit = p.repeatSpeed == 0 ? 0 : static_cast<int>(std::pow(1.0f - p.repeatSpeed, 2.0f) * 20000 + 32);

    int phase = 0;
    int envStage = 0, envTime = 0;
    std::vector<int16_t> out;
    out.reserve(static_cast<size_t>(envLength[0] + envLength[1] + envLength[2]));
    // The classic sfxr output gain. The phaser stage always adds the signal to itself and
    // punch lifts the sustain, so loud settings clip: sound data keeps volumes moderate.
    const float gain = 2.0f * std::clamp(p.volume, 0.0f, 1.0f);

    for (;;) {
        if (repLimit && ++repTime >= repLimit) {
            repTime = 0;
            resetTone();
        }
        if (arpLimit && ++arpTime >= arpLimit) {
            // Clearing the limit makes the jump happen once; only a repeat arms it again.
            arpLimit = 0;
            fperiod *= arpMod;
        }
        fslide += fdslide;
        fperiod *= fslide;
        // A longer period is a lower pitch. With freqLimit at 0 the cap is 100 / 0.001 = 100000
        // steps, and the sound holds there instead of ending.
        if (fperiod > fmaxperiod) {
            fperiod = fmaxperiod;
            if (p.freqLimit > 0) break;  // the slide reached its floor: the sound ends
        }
        double rfperiod = fperiod;
        if (vibAmp > 0) {
            vibPhase += vibSpeed;
            rfperiod = fperiod * (1.0 + std::sin(vibPhase) * vibAmp);
        }
        // The minimum of 8 steps keeps the period a valid divisor after steep slides or deep
        // vibrato.
        period = std::max(8, static_cast<int>(rfperiod));
        squareDuty = std::clamp(squareDuty + squareSlide, 0.0f, 0.5f);

        if (++envTime > envLength[envStage]) {
            envTime = 0;
            // The usual end of a sound. Leaving here also keeps envStage from indexing past the
            // three lengths.
            if (++envStage == 3) break;
        }
        float env = 1;
        float t = static_cast<float>(envTime) / static_cast<float>(envLength[envStage]);
        // Attack rises from 0 to 1. Sustain starts at 1 + 2 * punch and sinks to 1, so a punch of
        // 0.3 starts at 1.6. Decay falls to 0.
        if (envStage == 0) env = t;
        else if (envStage == 1) env = 1.0f + (1.0f - t) * 2.0f * p.punch;
        else env = 1.0f - t;

        fphase += fdphase;
        // The delay must stay below the 1024 entries of the phaser buffer.
        iphase = std::min(std::abs(static_cast<int>(fphase)), 1023);
        if (flthpd != 0) flthp = std::clamp(flthp * flthpd, 0.00001f, 0.1f);

        float ssample = 0;
        for (int si = 0; si < kSuperSample; ++si) {
            float sample = 0;
            if (++phase >= period) {
                phase %= period;
                // New noise for each period, so the period sets how coarse the noise sounds.
                if (p.wave == SynthWave::Noise)
                    for (float& n : noise) n = rng.Next();
            }
            float fp = static_cast<float>(phase) / static_cast<float>(period);
            switch (p.wave) {
                case SynthWave::Square: sample = fp < squareDuty ? 0.5f : -0.5f; break;
                case SynthWave::Sawtooth: sample = 1.0f - fp * 2.0f; break;
                case SynthWave::Sine: sample = std::sin(fp * 2.0f * 3.14159265f); break;
                // phase is below period here, so the index stays within 0..31.
                case SynthWave::Noise: sample = noise[phase * 32 / period]; break;
                case SynthWave::Triangle: sample = (fp < 0.5f ? fp * 4.0f - 1.0f : 3.0f - fp * 4.0f) * 0.8f; break;
            }
            // Low-pass then high-pass.
            float pp = fltp;
            fltw = std::clamp(fltw * fltwd, 0.0f, 0.1f);
            // Exactly 1 bypasses the low-pass; any other value steers fltp towards the sample with
            // a damped velocity.
            if (p.lpfFreq != 1) {
                fltdp += (sample - fltp) * fltw;
                fltdp -= fltdp * fltdmp;
            } else {
                fltp = sample;
                fltdp = 0;
            }
            fltp += fltdp;
            // The high-pass adds up the changes of the low-passed signal while leaking a little
            // each step, so slow drift dies away.
            fltphp += fltp - pp;
            fltphp -= fltphp * flthp;
            sample = fltphp;
            // Phaser.
            phaserBuffer[ipp & 1023] = sample;
            // Reads iphase steps back in the ring; adding 1024 keeps the index from going
            // negative. The write comes first, so a delay of 0 finds the current sample.
            sample += phaserBuffer[(ipp - iphase + 1024) & 1023];
            ipp = (ipp + 1) & 1023;
            ssample += sample * env;
        }
        ssample = ssample / kSuperSample * gain;
        ssample = std::clamp(ssample, -1.0f, 1.0f);
        // Scaling by 32000 after the clamp stays inside the 16-bit range.
        out.push_back(static_cast<int16_t>(ssample * 32000.0f));
    }
    // A short fade at the very end so a cut-off slide does not click.
    size_t tail = std::min<size_t>(out.size(), 220);
    for (size_t i = 0; i < tail; ++i) {
        size_t k = out.size() - tail + i;
        // The factor reaches 0 at the last sample; with a tail of 220, i = 109 gives 0.5. Shorter
        // sounds fade over their whole length.
        out[k] = static_cast<int16_t>(out[k] * (1.0f - static_cast<float>(i + 1) / static_cast<float>(tail)));
    }
    return out;
}

SoundClip SoundSynth::MakeClip(const std::string& name, const SynthParams& params) {
    SoundClip c;
    c.name = name;
    c.sampleRate = kSampleRate;
    c.samples = Render(params);
    return c;
}

}  // namespace reef
