/*
 * Shortens a name by code points, picks flag or crown art for the badge, and centres badge and
 * text as one row. Init and UpdateRank both go through ShowBadge, which repeats the full layout
 * only when badge visibility changes or Init has cleared laidOut_. Otherwise the new art is just
 * refitted at the stored left edge.
 */
#include "match/FishName.h"

#include <algorithm>

#include "data/FlagArt.h"
#include "data/GameConfigManager.h"
#include "match/FishRenderer.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/VectorArtRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/text/LabelRenderer.h"

namespace reef {

namespace {
// Bytes of the first `count` code points of a UTF-8 text (continuation bytes never
// start a point), and how many points the whole text has.
size_t PrefixBytes(std::string_view s, size_t count) {
    size_t points = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so the cut never splits a character.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (points == count) return i;
        ++points;
    }
    return s.size();
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
}  // namespace

std::string FishName::GetMaxNameStr(std::string_view name, int length) {
    if (name.empty()) return "";
    if (static_cast<int>(CodePoints(name)) < length) return std::string(name);
    // With length 15, a 20-character name keeps 13 characters plus the dots; the clamp stops small
    // lengths from going negative.
    size_t keep = static_cast<size_t>(std::max(0, length - 2));
    std::string cut(name.substr(0, PrefixBytes(name, keep)));
    cut += "...";
    return cut;
}

void FishName::Init(const std::string& name, const std::string& country) {
    rank_ = 0;
    // Forces a layout even if badge visibility stays the same, since the new text may have another
    // width.
    laidOut_ = false;
    if (NameText) {
        NameText->SetText(GetMaxNameStr(name, kMaxNameLength));
        NameText->label().Prepare();
    }
    cachedCountrySprite.clear();
    if (!country.empty()) {
        const FlagSprite* flag =
            GameConfigManager::Instance()->FlagAssetsConfig.GetSpriteByCountryCode(country, "US");
        if (flag) cachedCountrySprite = FlagArt::Key(flag->name);
    }
    // Set before ShowBadge, because badgeShown tests this active flag; without a country it stays
    // off, so crowns stay hidden too.
    if (FlagImage) FlagImage->gameObject().SetActive(!country.empty());
    ShowBadge(cachedCountrySprite);
}

void FishName::OnDestroy() {
    // Clears the renderer's pointer back, which would otherwise dangle.
    if (owner) owner->UserName = nullptr;
    owner = nullptr;
}

void FishName::UpdateRank(int rank) {
    if (rank == rank_) return;
    rank_ = rank;
    // Rank 2 takes crownImages[1]; rank 0 or 4 brings the flag back.
    ShowBadge(rank >= 1 && rank <= 3 ? crownImages[static_cast<size_t>(rank - 1)] : cachedCountrySprite);
}

void FishName::SetActive(bool isActive) {
    // Toggles the renderers, not their objects, so badgeShown and the layout are unaffected by
    // hiding.
    if (NameText) NameText->SetEnabled(isActive);
    if (FlagImage) FlagImage->SetEnabled(isActive);
    if (Plate) Plate->SetEnabled(isActive);
}

bool FishName::badgeShown() const {
    return FlagImage && FlagImage->gameObject().activeSelf() && FlagImage->art() != nullptr;
}

void FishName::ShowBadge(const std::string& key) {
    // Must be read before SetArt changes the answer.
    const bool wasShown = badgeShown();
    badgeKey_ = key;
    if (!FlagImage) return;
    ArtLibrary* library = ArtLibrary::Current();
    FlagImage->SetArt(library && !key.empty() ? library->Find(key) : nullptr);
    // A crown for a flag fits the same place: only a badge coming or going moves the
    // name (the ranking changes often; nothing is remade for it).
    if (badgeShown() != wasShown || !laidOut_) Layout();
    else FitBadge();
}

void FishName::FitBadge() {
    if (!badgeShown()) return;
    GameObject& o = FlagImage->gameObject();
    Rect b = FlagImage->art()->Bounds();
    // The smaller ratio keeps the proportions: art of 2 by 1 gets min(0.31, 0.44) = 0.31.
    float s = std::min(b.width > 0 ? kBadgeWidth / b.width : 1.0f, b.height > 0 ? kBadgeHeight / b.height : 1.0f);
    Vector2 c = b.center();
    o.localScale = Vector3(s, s, 1);
    // Subtracting the scaled centre also centres art whose bounds are off the origin.
    o.localPosition = Vector3(badgeLeft_ + kBadgeWidth / 2 - c.x * s, -c.y * s, 0);
}

void FishName::Layout() {
    laidOut_ = true;
    float textWidth = 0;
    if (NameText) {
        Vector2 px = NameText->label().size();
        if (px.y > 0) textWidth = NameText->height * px.x / px.y;
    }
    const bool badge = badgeShown();
    const float total = textWidth + (badge ? kBadgeWidth + kGap : 0);
    badgeLeft_ = -total / 2;
    // For text 2 wide with a badge, total is 2.74, the left edge -1.37 and the text centre 0.37.
    if (NameText) NameText->gameObject().localPosition = Vector3(badgeLeft_ + total - textWidth / 2, 0, 0);
    FitBadge();
    if (Plate) {
        Plate->gameObject().SetActive(total > 0);
        Plate->SetRoundedRect({total + 0.34f, kTextHeight + 0.16f}, 0.22f);
    }
}

}  // namespace reef
