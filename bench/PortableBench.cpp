// The web build's portable backends on the desktop: the plain-C++ cipher, MD5 and Base64
// beside OpenSSL on a stored record's size, a cached label drawn by the stb_truetype text
// renderer, and one device buffer of the software mixer with a busy match's voices.
// Heap allocations per steady label draw and per mix are counted too.
#include <benchmark/benchmark.h>

#include <random>

#include "BenchSupport.h"
#include "platform/backends/portable/PortableCryptoCore.h"
#include "platform/backends/portable/SoftwareMixer.h"
#include "platform/backends/stb/StbTextRenderer.h"
#include "platform/system/Crypto.h"

namespace {

using namespace reef;

// A stored record's worth of bytes (a few kilobytes).
std::vector<uint8_t> Record(size_t n = 4096) {
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(n);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

const Crypto::Block kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

template <bool Portable>
void BM_Aes128CbcEncrypt(benchmark::State& state) {
    const std::vector<uint8_t> plain = Record();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        if constexpr (Portable) portable::Aes128CbcEncrypt(kKey, kKey, plain, out);
        else Crypto::Aes128CbcEncrypt(kKey, kKey, plain, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_Aes128CbcEncrypt<true>)->Name("BM_Aes128CbcEncrypt/portable");
BENCHMARK(BM_Aes128CbcEncrypt<false>)->Name("BM_Aes128CbcEncrypt/openssl");

template <bool Portable>
void BM_Aes128CbcDecrypt(benchmark::State& state) {
    std::vector<uint8_t> cipher, out;
    Crypto::Aes128CbcEncrypt(kKey, kKey, Record(), cipher);
    for (auto _ : state) {
        if constexpr (Portable) portable::Aes128CbcDecrypt(kKey, kKey, cipher, out);
        else Crypto::Aes128CbcDecrypt(kKey, kKey, cipher, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * cipher.size()));
}
BENCHMARK(BM_Aes128CbcDecrypt<true>)->Name("BM_Aes128CbcDecrypt/portable");
BENCHMARK(BM_Aes128CbcDecrypt<false>)->Name("BM_Aes128CbcDecrypt/openssl");

template <bool Portable>
void BM_Md5(benchmark::State& state) {
    const std::vector<uint8_t> data = Record();
    for (auto _ : state) benchmark::DoNotOptimize(Portable ? portable::Md5(data) : Crypto::Md5(data));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Md5<true>)->Name("BM_Md5/portable");
BENCHMARK(BM_Md5<false>)->Name("BM_Md5/openssl");

template <bool Portable>
void BM_Base64Decode(benchmark::State& state) {
    const std::string text = Crypto::Base64Encode(Record());
    std::vector<uint8_t> out;
    for (auto _ : state) {
        if constexpr (Portable) portable::Base64Decode(text, out);
        else Crypto::Base64Decode(text, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Base64Decode<true>)->Name("BM_Base64Decode/portable");
BENCHMARK(BM_Base64Decode<false>)->Name("BM_Base64Decode/openssl");

// A HUD label redrawn with its glyphs cached (what a label whose text changes costs).
void BM_StbTextRasterizeCachedLabel(benchmark::State& state) {
    StbTextRenderer text(StbTextRenderer::SystemFontFolder());
    if (!text.ok()) {
        state.SkipWithError("no DejaVu fonts");
        return;
    }
    TextStyle style;
    style.pixelSize = 32;
    style.weight = FontWeight::Bold;
    PixelImage image;
    text.Rasterize("Score 12,345 ★", style, image);
    for (auto _ : state) {
        text.Rasterize("Score 12,345 ★", style, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    bench::AllocationScope allocations;
    for (int i = 0; i < 100; ++i) text.Rasterize("Score 12,345 ★", style, image);
    state.counters["allocs_per_draw"] = static_cast<double>(allocations.Count()) / 100;
}
BENCHMARK(BM_StbTextRasterizeCachedLabel);

// One 1024-frame stereo buffer at 48 kHz with the music and 12 effects sounding.
void BM_SoftwareMixerBuffer(benchmark::State& state) {
    SoftwareMixer mixer(48000, 2);
    SoundClip clip;
    clip.sampleRate = 44100;
    clip.samples.resize(44100);
    for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
    const int handle = mixer.AddClip(clip);
    mixer.PlayMusic(handle, true);
    for (int i = 0; i < 12; ++i) mixer.PlayEffect(handle, 0.5f, true);
    std::vector<int16_t> buffer(1024 * 2);
    for (auto _ : state) {
        mixer.Mix(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    bench::AllocationScope allocations;
    for (int i = 0; i < 100; ++i) mixer.Mix(buffer);
    state.counters["allocs_per_buffer"] = static_cast<double>(allocations.Count()) / 100;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 1024));
}
BENCHMARK(BM_SoftwareMixerBuffer);

}  // namespace
