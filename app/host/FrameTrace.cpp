/*
 * Prints one line per call with the clock and two random generators and, while a match exists, its
 * totals, state hash, player, fish and active pick-ups. The constructor chooses the stream once,
 * and Write returns at once when there is none. Because the hash stands beside the single values,
 * a difference in it can often be narrowed down on the same line.
 */
#include "host/FrameTrace.h"

#include <cinttypes>

#include "match/Collectable.h"
#include "match/FishBehavior.h"
#include "match/GamePlayManager.h"
#include "match/MatchStateHash.h"
#include "match/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TextFormat.h"

namespace reef {

FrameTrace::FrameTrace(const std::string& path) {
    if (path == "-") {
        out_ = stdout;
        prefix_ = "[trace] ";
        return;
    }
    out_ = std::fopen(path.c_str(), "w");
    // Stays false for standard output and for a failed open, so the destructor closes only a file
    // that was opened here.
    ownsFile_ = out_ != nullptr;
    if (!out_) Log::Error(text::Cat("[Trace] Could not open ", path, " for the frame trace"));
}

FrameTrace::~FrameTrace() {
    if (ownsFile_) std::fclose(out_);
    else if (out_) std::fflush(out_);
}

// Floats as their bits (hex): two builds agree on a frame only when every bit does.
void FrameTrace::Write(Engine& engine) {
    if (!out_) return;
    const Clock& clock = engine.clock();
    // The shared generator's next draw, taken from a copy: it tells the states apart
    // without touching the game's.
    Random shared = Random::Shared();
    Random own = engine.random();
    // The %a format keeps the exact value, where rounded decimals could hide a difference in the
    // last bit.
    std::fprintf(out_, "%sf=%" PRId64 " t=%a rng=%08" PRIx32 ",%08" PRIx32, prefix_, clock.frameCount, clock.time,
                 shared.NextU32(), own.NextU32());
    // Between matches the line ends after the generators, so two runs also differ on the frame
    // where only one of them has a match.
    if (const GamePlayManager* match = GamePlayManager::Instance) {
        std::fprintf(out_, " st=%d gt=%a e=%d s=%d n=%zu h=%016" PRIx64, static_cast<int>(match->CurState()),
                     static_cast<double>(match->timeGamePlay), match->EnergyCount, match->SushiCount,
                     match->PlayerList.size(), MatchStateHash::Compute(*match));
        if (const PlayerController* p = match->Player) {
            const GameObject& go = p->gameObject();
            std::fprintf(out_, " P=%a,%a r=%a sc=%a", static_cast<double>(p->curPosition.x),
                         static_cast<double>(p->curPosition.y), static_cast<double>(go.localEulerAngles.z),
                         static_cast<double>(go.localScale.x));
        }
        for (const auto& [id, fish] : match->PlayerList)
            std::fprintf(out_, " %d:%a,%a", id, static_cast<double>(fish->curPosition.x),
                         static_cast<double>(fish->curPosition.y));
        // The pick-ups the state hash holds, in the same order.
        const GameObject& root = match->gameObject();
        // Pick-ups are written in child order without an id, so the same pick-ups in another order
        // give a different line.
        for (size_t i = 0; i < root.childCount(); ++i) {
            const GameObject* c = root.GetChild(i);
            if (!c->activeSelf() || !c->GetComponent<Collectable>()) continue;
            std::fprintf(out_, " c=%a,%a", static_cast<double>(c->localPosition.x),
                         static_cast<double>(c->localPosition.y));
        }
    }
    std::fputc('\n', out_);
}

}  // namespace reef
