// A live model of one fish holding one blade for the menus (fish selection, the try
// offer, the tutorial's fish change). The model stands under FishParent, in a part of
// the scene that a dedicated camera draws into a render texture which the screen shows
// in an image (FishPreviewStage builds that setup); this component only swaps the fish
// and blade models. Models are spawned copies of the asset table's templates (the fish
// asset's Body, the blade asset's Lv1), not pooled ones.
#pragma once

#include <string>

#include "data/DataEnums.h"
#include "platform/core/Component.h"

namespace reef {

class FishBody;
class GameObject;

class FishRenderTexture : public Component {
public:
    static constexpr float kBladeScale = 0.6f;

    GameObject* FishParent = nullptr;
    GameObject* BladeParent = nullptr;  // kept for the screens' layouts; not used here
    GameObject* fishGo = nullptr;
    GameObject* bladeGo = nullptr;
    FishBody* fishBody = nullptr;

    // ChangeFish(fishId), then ChangeBlade(bladeId, true).
    void Init(const std::string& fishId, const std::string& bladeId);
    // Replaces the fish model (an unknown id leaves the preview empty). The model always
    // shows its idle state; `state` is not used.
    void ChangeFish(const std::string& fishId, FishState state = FishState::Idle);
    // Replaces the blade model: under the fish body's BladeParent, placed on it when
    // `isBladeOnFish`. Without a fish body it stands on its own at FishParent's origin.
    // An unknown id removes the blade.
    void ChangeBlade(const std::string& bladeId, bool isBladeOnFish);

protected:
    void OnDestroy() override;

private:
    GameObject* Holder() const;
    void Discard(GameObject*& model);
};

}  // namespace reef
