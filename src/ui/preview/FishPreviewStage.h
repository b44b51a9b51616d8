// The setup a screen gives its fish preview: a stage far from the arena on its own
// object layer ("FishPreview"), a camera that draws only that layer into a render
// texture, the FishRenderTexture that swaps the models on the stage, and a UI image
// that shows the texture.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class Camera;
class FishRenderTexture;
class GameObject;
class RenderTexture;

namespace ui {
class Image;
}

class FishPreviewStage : public Component {
public:
    static constexpr int kLayer = 30;
    static constexpr const char* kLayerName = "FishPreview";
    // Far from anything a match or menu camera shows.
    static constexpr float kStageX = 0, kStageY = -5000;

    Camera* camera = nullptr;
    FishRenderTexture* preview = nullptr;
    ui::Image* image = nullptr;

    // Builds a stage (a new root object named `name`) and, when `imageParent` is given
    // (a UI element), an image of `imageSize` canvas units under it showing the preview.
    // The texture is `pixels` square; the camera shows `orthographicSize` units up from
    // the fish's centre.
    static FishPreviewStage& Create(GameObject& stageParentOrNull, std::string name, GameObject* imageParent,
                                    Vector2 imageSize = {600, 600}, int pixels = 512, float orthographicSize = 1.9f);

    RenderTexture* texture() const { return texture_.get(); }

private:
    std::unique_ptr<RenderTexture> texture_;
};

}  // namespace reef
