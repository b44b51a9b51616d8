// The name label over a fish, taken from the pool "playerName": the name (cut to fit),
// and before it the country flag — or, for the three best-ranked fish, the crown of the
// rank in the flag's place. A fish without a country shows neither flag nor crown.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class FishRenderer;
class LabelRenderer;
class ShapeRenderer;
class VectorArtRenderer;

class FishName : public Component {
public:
    static constexpr int kMaxNameLength = 15;
    static constexpr float kTextHeight = 0.46f;
    static constexpr float kBadgeWidth = 0.62f, kBadgeHeight = 0.44f;
    static constexpr float kGap = 0.12f;

    LabelRenderer* NameText = nullptr;
    VectorArtRenderer* FlagImage = nullptr;
    ShapeRenderer* Plate = nullptr;  // the dark backing behind name and badge (optional)
    std::array<std::string, 3> crownImages{"crown_1", "crown_2", "crown_3"};  // art keys, ranks 1..3
    std::string cachedCountrySprite;  // art key of the flag
    // The renderer whose fish wears this label (the label stands elsewhere in the tree,
    // so each tells the other when it goes).
    FishRenderer* owner = nullptr;

    void Init(const std::string& name, const std::string& country);
    void UpdateRank(int rank);
    void SetActive(bool isActive);
    // "" for an empty name; a name shorter than `length` characters as it is; else its
    // first length - 2 characters and "...". Characters are Unicode code points.
    static std::string GetMaxNameStr(std::string_view name, int length);

    int rank() const { return rank_; }
    bool badgeShown() const;
    // The art key the badge shows (flag or crown); empty when none.
    const std::string& badgeKey() const { return badgeKey_; }

protected:
    void OnDestroy() override;

private:
    void ShowBadge(const std::string& key);
    void Layout();
    void FitBadge();
    int rank_ = 0;
    bool laidOut_ = false;
    float badgeLeft_ = 0;
    std::string badgeKey_;
};

}  // namespace reef
