/*
 * Builds the skeleton data of a fish from whatever art its asset id leads to. Layout picks the art
 * for the parts and finds where they sit; Build turns that into bones, slots, two skins and four
 * animations whose keys are written out here. Bones have to exist before AddAnimations looks them
 * up by name, and ResolveArt and Finish run last, once everything has been added. With no library
 * a complete rig still comes out, only without pictures.
 */
#include "match/FishRig.h"

#include "match/FishArt.h"
#include "platform/art/ArtLibrary.h"

namespace reef {

namespace {

// `found` is only ever set to true and never cleared, so one flag passed through a row of calls
// tells whether at least one anchor was there.
Vector2 AnchorOr(const ArtEntry* art, std::string_view name, Vector2 fallback, bool* found = nullptr) {
    if (art)
        if (auto a = art->Anchor(name)) {
            if (found) *found = true;
            return *a;
        }
    return fallback;
}

// A looping wave through the keys (time, value) with eased segments.
void Wave(Timeline& t, std::initializer_list<std::pair<float, float>> keys, Ease ease = Ease::InOutSine) {
    for (const auto& [time, value] : keys) t.Eased(time, value, 0, ease);
}

// Each track ends at its animation's length on the value it began with, so the loop closes without
// a jump: the swimming hip is at 0 at both 0 and 0.6 s, with +16 and -16 between. Changing a
// length means moving all of its keys.
void AddAnimations(SkeletonData& d) {
    const int body = d.FindBone("body");
    const int hip = d.FindBone(FishRig::kHip);
    const int back = d.FindBone(FishRig::kLegDown);
    const int front = d.FindBone(FishRig::kLegDown2);

    // Hovering: a slow breath, the tail and fins paddling gently.
    AnimationData& idle = d.AddAnimation(std::string(FishRig::kIdle), 2.0f);
    idle.Translate(body).Eased(0, 0, 0).Eased(1.0f, 0, 0.045f).Eased(2.0f, 0, 0);
    Wave(idle.Rotate(body), {{0, 0}, {0.5f, 1.5f}, {1.0f, 0}, {1.5f, -1.5f}, {2.0f, 0}});
    Wave(idle.Rotate(hip), {{0, 0}, {0.5f, 7}, {1.0f, 0}, {1.5f, -7}, {2.0f, 0}});
    Wave(idle.Rotate(back), {{0, 0}, {1.0f, 16}, {2.0f, 0}});
    // Peaks at 0.5 s while the back fin peaks at 1.0 s, so the two fins don't paddle in step.
    Wave(idle.Rotate(front), {{0, 8}, {0.5f, 18}, {1.5f, -2}, {2.0f, 8}});

    // Swimming: the tail beats, the body answers it a little, the fins row.
    AnimationData& swim = d.AddAnimation(std::string(FishRig::kSwim), 0.6f);
    Wave(swim.Rotate(hip), {{0, 0}, {0.15f, 16}, {0.3f, 0}, {0.45f, -16}, {0.6f, 0}});
    // Opposite in sign to the hip at the same times: as the tail goes to +16 the body goes to
    // -2.5.
    Wave(swim.Rotate(body), {{0, 0}, {0.15f, -2.5f}, {0.3f, 0}, {0.45f, 2.5f}, {0.6f, 0}});
    // The body lifts twice per cycle, once for each swing of the tail.
    swim.Translate(body).Eased(0, 0, 0).Eased(0.15f, 0, 0.025f).Eased(0.3f, 0, 0).Eased(0.45f, 0, 0.025f).Eased(0.6f, 0, 0);
    Wave(swim.Rotate(back), {{0, 0}, {0.3f, 24}, {0.6f, 0}});
    Wave(swim.Rotate(front), {{0, 10}, {0.15f, 30}, {0.45f, -6}, {0.6f, 10}});

    // Rushing: a fast, wide beat, the fins laid back, the body stretching.
    AnimationData& fast = d.AddAnimation(std::string(FishRig::kSwimFast), 0.32f);
    Wave(fast.Rotate(hip), {{0, 0}, {0.08f, 22}, {0.16f, 0}, {0.24f, -22}, {0.32f, 0}});
    Wave(fast.Rotate(body), {{0, 0}, {0.08f, -3}, {0.16f, 0}, {0.24f, 3}, {0.32f, 0}});
    Wave(fast.Rotate(back), {{0, -28}, {0.16f, -14}, {0.32f, -28}});
    Wave(fast.Rotate(front), {{0, -34}, {0.16f, -18}, {0.32f, -34}});
    // Longer and thinner together: 1.05 times 0.96 is about 1.01, so the body keeps its size to
    // the eye.
    fast.Scale(body).Eased(0, 1, 1).Eased(0.16f, 1.05f, 0.96f).Eased(0.32f, 1, 1);

    // Hit: belly up, drifting and twitching.
    AnimationData& hit = d.AddAnimation(std::string(FishRig::kGetHit), 1.4f);
    // Both keys hold y at -1, so the flip is there from the first key on and the height never
    // passes through zero within the animation.
    hit.Scale(body).Key(0, 1, -1).Key(1.4f, 1, -1);
    Wave(hit.Rotate(body), {{0, 0}, {0.7f, 8}, {1.4f, 0}});
    hit.Translate(body).Eased(0, 0, 0).Eased(0.7f, 0, 0.06f).Eased(1.4f, 0, 0);
    Wave(hit.Rotate(hip), {{0, 0}, {0.7f, -14}, {1.4f, 0}});
    Wave(hit.Rotate(back), {{0, 35}, {0.7f, 22}, {1.4f, 35}});
    Wave(hit.Rotate(front), {{0, 40}, {0.7f, 26}, {1.4f, 40}});
}

}  // namespace

// The body is the asset's own art, else the sample body part, else the whole sample fish.
// FindFirst also reports the key it chose, and that key decides whether separate tail and fins are
// wanted.
FishRigLayout FishRig::Layout(std::string_view assetId, const ArtLibrary* library) {
    FishRigLayout l;
    const std::string bodyKey = FishArt::FishPartKey(assetId, "body");
    const std::string samplePart = std::string(FishArt::kSamplePartPrefix) + "body";
    const ArtEntry* body = FishArt::FindFirst(library, {bodyKey, samplePart, FishArt::kSampleFish}, &l.bodyKey);
    // The whole sample fish already has its tail and fins; the parts go with a body
    // drawn in parts.
    const bool inParts = body && l.bodyKey != FishArt::kSampleFish;
    if (inParts) {
        // Each part falls back by itself, so a fish with its own body but no tail art gets the
        // sample tail.
        auto part = [&](const char* name, std::string& chosen) {
            FishArt::FindFirst(library, {FishArt::FishPartKey(assetId, name), std::string(FishArt::kSamplePartPrefix) + name},
                               &chosen);
        };
        part("tail", l.tailKey);
        part("fin_back", l.finBackKey);
        part("fin_front", l.finFrontKey);
    }

    // The stand-in layout: places proportional to the body's bounds (a sample-sized
    // body when there is no art).
    Rect b = body ? body->Bounds() : Rect(-0.92f, -0.7f, 1.98f, 1.46f);
    l.bodyBounds = b;
    const Vector2 c = b.center();
    bool any = false;
    // With the default bounds the centre is (0.07, 0.03) and the hip falls at -0.92 + 0.08 * 1.98,
    // about -0.76, near the rear edge.
    l.hip = AnchorOr(body, "hip", {b.x + 0.08f * b.width, c.y}, &any);
    l.finFront = AnchorOr(body, "fin", {c.x + 0.05f * b.width, c.y - 0.1f * b.height}, &any);
    // The fallback is measured from finFront, which may itself come from an anchor, so finFront
    // has to be settled first.
    l.finBack = AnchorOr(body, "fin_back", {l.finFront.x - 0.06f * b.width, l.finFront.y + 0.02f * b.height}, &any);
    l.blade = AnchorOr(body, "blade", {b.xMax() - 0.04f * b.width, c.y - 0.16f * b.height}, &any);
    l.head = AnchorOr(body, "head", {b.xMax() - 0.22f * b.width, c.y + 0.14f * b.height}, &any);
    l.shoulder = AnchorOr(body, "shoulder", {b.xMax() - 0.3f * b.width, c.y - 0.25f * b.height}, &any);
    l.crown = AnchorOr(body, "crown", {c.x + 0.08f * b.width, b.yMax() - 0.02f * b.height}, &any);
    // True as soon as one anchor was found; the other points may still be fallbacks.
    l.fromAnchors = any;
    return l;
}

std::shared_ptr<SkeletonData> FishRig::Build(std::string_view assetId, const ArtLibrary* library,
                                             FishRigLayout* layoutOut) {
    FishRigLayout l = Layout(assetId, library);
    auto d = std::make_shared<SkeletonData>();
    d->name = std::string(assetId);
    const int root = d->AddBone("root", -1);
    // Added at the root with no offset, so the layout's art coordinates serve unchanged as offsets
    // of the bones below it.
    const int body = d->AddBone("body", root);
    const int hip = d->AddBone(std::string(kHip), body, l.hip.x, l.hip.y);
    const int back = d->AddBone(std::string(kLegDown), body, l.finBack.x, l.finBack.y);
    const int front = d->AddBone(std::string(kLegDown2), body, l.finFront.x, l.finFront.y);
    d->AddBone(std::string(kBladeBone), body, l.blade.x, l.blade.y);
    d->AddBone("head", body, l.head.x, l.head.y);
    d->AddBone("crown", body, l.crown.x, l.crown.y);

    const int tailSlot = d->AddSlot("tail", hip, 0);
    const int backSlot = d->AddSlot("fin_back", back, 1);
    const int bodySlot = d->AddSlot("body", body, 2);
    const int frontSlot = d->AddSlot("fin_front", front, 3);
    // Both skins get the same art, so asking for "default" or for the asset's name shows the same
    // fish. A part without a key is left out of the skin.
    for (std::string_view skinName : {SkeletonData::kDefaultSkin, assetId}) {
        SkinData& skin = d->AddSkin(skinName);
        if (!l.tailKey.empty()) skin.Set(tailSlot, l.tailKey);
        if (!l.finBackKey.empty()) skin.Set(backSlot, l.finBackKey);
        if (!l.bodyKey.empty()) skin.Set(bodySlot, l.bodyKey);
        if (!l.finFrontKey.empty()) skin.Set(frontSlot, l.finFrontKey);
    }
    AddAnimations(*d);
    d->ResolveArt(library);
    d->Finish();
    // Moved out only here, because the art keys in it are still read while the skins are filled.
    if (layoutOut) *layoutOut = std::move(l);
    return d;
}

}  // namespace reef
