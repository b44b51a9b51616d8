#include <gtest/gtest.h>

#include <cstring>

#include "EngineTestSupport.h"
#include "platform/tween/Tweens.h"

namespace reef {
namespace {

// A fish-like wanderer: turns at random, swims, now and then dashes with a tween and
// rests in a routine; the scripted "input" steers the first one.
class Wanderer : public Component {
public:
    explicit Wanderer(const std::vector<Vector2>* input) : input_(input) {}
    Vector2 velocity;

protected:
    void Start() override { StartCoroutine(Life()); }
    void Update() override {
        Engine& e = gameObject().engine();
        if (input_) {
            const auto& in = *input_;
            velocity = in[static_cast<size_t>(e.clock().frameCount) % in.size()];
        } else if (e.random().Chance(0.05f)) {
            velocity = {e.random().RangeFloat(-1, 1), e.random().RangeFloat(-1, 1)};
        }
        gameObject().Translate(Vector3(velocity) * Time::deltaTime());
    }

private:
    Routine Life() {
        Engine& e = gameObject().engine();
        while (true) {
            co_await Seconds(e.random().RangeFloat(0.2f, 1.5f));
            Vector3 to = gameObject().localPosition + Vector3{e.random().RangeFloat(-2, 2), e.random().RangeFloat(-2, 2)};
            Tweens::LocalMove(&gameObject(), to, 0.3f).SetEase(Ease::OutBack);
            if (e.random().RangeInt(0, 10) == 0) {
                // Now and then one is eaten and a new one hatches.
                GameObject* egg = e.CreateObject("egg");
                egg->localPosition = gameObject().localPosition;
                egg->AddComponent<Wanderer>(nullptr);
                e.Destroy(&gameObject());
                co_return;
            }
        }
    }
    const std::vector<Vector2>* input_;
};

uint64_t HashScene(Engine& engine) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    engine.ForEachObject([&](GameObject& o) {
        mix(o.name.data(), o.name.size());
        Vector3 p = o.position();
        mix(&p, sizeof p);
        mix(&o.localScale, sizeof o.localScale);
    });
    size_t n = engine.objectCount();
    mix(&n, sizeof n);
    return h;
}

uint64_t RunWorld(uint64_t seed) {
    Engine engine(EngineOptions{seed, 60});
    std::vector<Vector2> input;
    for (int i = 0; i < 97; ++i) input.push_back({std::sin(i * 0.3f), std::cos(i * 0.17f)});
    GameObject* player = engine.CreateObject("player");
    player->AddComponent<Wanderer>(&input);
    for (int i = 0; i < 40; ++i) {
        GameObject* o = engine.CreateObject("bot" + std::to_string(i));
        o->localPosition = {engine.random().RangeFloat(-10, 10), engine.random().RangeFloat(-10, 10)};
        o->AddComponent<Wanderer>(nullptr);
    }
    engine.RunFrames(10000);
    return HashScene(engine);
}

TEST(Determinism, SameSeedAndInputGiveTheSameSceneAfterTenThousandFrames) {
    uint64_t a = RunWorld(12345);
    uint64_t b = RunWorld(12345);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, RunWorld(54321)) << "the seed matters";
}

// Golden hashes: the scene hash of RunWorld(seed) after its ten thousand frames, pinned
// the way physics engines pin theirs. The same in every run and in Debug and Release
// builds; pinned on the Release build CI uses (clang 19, x86-64). They change only on
// purpose: a change to the engine's frame loop, random numbers, routines, tweens or
// maths (or to this world). Then check the change is the one intended, run
//     build/bin/tests_platform --gtest_filter='Determinism.EachSeedEndsOnItsGoldenHash'
// and paste the `{seed, hash}` lines it prints for the seeds that failed.
struct GoldenWorld {
    uint64_t seed;
    uint64_t hash;
};
constexpr GoldenWorld kGoldenWorlds[] = {
    {1, 0xeac205966f8e502bull},
    {7, 0x66ac2b9bbbbb18e4ull},
    {12345, 0x77053a6b0334e9fcull},
    {54321, 0x50afefa5cacb7f97ull},
};

TEST(Determinism, EachSeedEndsOnItsGoldenHash) {
    for (const GoldenWorld& golden : kGoldenWorlds) {
        uint64_t hash = RunWorld(golden.seed);
        EXPECT_EQ(hash, golden.hash) << "the world of seed " << golden.seed << " ended on another scene; now:\n"
                                     << "    {" << golden.seed << ", 0x" << std::hex << hash << std::dec << "ull},";
    }
}

}  // namespace
}  // namespace reef
