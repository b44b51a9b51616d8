/*
 * Folds the match's state into one 64-bit number, value by value. Order counts as much as content:
 * the same fish visited in another order, or a field added or moved here, changes the hash, so
 * only hashes made by the same code can be compared.
 */
#include "match/MatchStateHash.h"

#include <cstring>

#include "match/Collectable.h"
#include "match/FishBehavior.h"
#include "match/GamePlayManager.h"
#include "platform/core/GameObject.h"

namespace reef {

namespace {
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the raw bits, so a difference in a float's last bit shows, and 0 and -0 count as
    // different.
    void F(float v) { Bytes(&v, sizeof v); }
    void I(int64_t v) { Bytes(&v, sizeof v); }
};
}  // namespace

uint64_t MatchStateHash::Compute(const GamePlayManager& match) {
    Fnv f;
    f.I(static_cast<int64_t>(match.CurState()));
    f.F(match.timeGamePlay);
    f.I(match.EnergyCount);
    f.I(match.SushiCount);
    f.I(match.PlayerRanking);
    for (const auto& [id, fish] : match.PlayerList) {
        f.I(id);
        f.F(fish->curPosition.x);
        f.F(fish->curPosition.y);
        f.F(fish->CurEnergy);
        f.F(fish->CurScale);
        f.I(fish->Data.Point);
        f.I(fish->pickupsEaten());
    }
    for (const FishPoint& p : match.sortedRanking()) {
        f.I(p.fID);
        f.I(p.fPoint);
    }
    const GameObject& root = match.gameObject();
    for (size_t i = 0; i < root.childCount(); ++i) {
        const GameObject* c = root.GetChild(i);
        // Switched-off children and those that are no pick-ups are left out.
        if (!c->activeSelf() || !c->GetComponent<Collectable>()) continue;
        f.F(c->localPosition.x);
        f.F(c->localPosition.y);
    }
    return f.h;
}

}  // namespace reef
