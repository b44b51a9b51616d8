/*
 * Builds the whole preview rig in one call and keeps its render texture alive. The stage component
 * owns the texture, the camera draws into it and the UI image shows it by id, so the image depends
 * on the stage staying alive. The FishRenderTexture left in `preview` later puts the models under
 * FishParent.
 */
#include "ui/preview/FishPreviewStage.h"

#include "core/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "ui/preview/FishRenderTexture.h"

namespace reef {

FishPreviewStage& FishPreviewStage::Create(GameObject& parent, std::string name, GameObject* imageParent,
                                           Vector2 imageSize, int pixels, float orthographicSize) {
    if (Layers::LayerToName(kLayer).empty()) Layers::Define(kLayer, kLayerName);
    GameObject* root = parent.CreateChild(std::move(name));
    // Off while it is wired up and on again at the end, so nothing on it is active with a half-set
    // camera or missing holders.
    root->SetActive(false);
    root->localPosition = Vector3(kStageX, kStageY, 0);
    root->layer = kLayer;
    auto* stage = root->AddComponent<FishPreviewStage>();
    stage->texture_ = std::make_unique<RenderTexture>(pixels, pixels);

    GameObject* cameraObject = root->CreateChild("PreviewCamera");
    cameraObject->layer = kLayer;
    cameraObject->localPosition = Vector3(0, 0, -10);
    auto* camera = cameraObject->AddComponent<Camera>();
    // Half the height shown: 1.9 gives 3.8 units over 512 pixels, about 135 pixels a unit.
    camera->orthographicSize = orthographicSize;
    camera->cullingMask = 1u << kLayer;
    camera->backgroundColor = Color::Clear();
    camera->depth = -100;
    camera->SetAspect(1);
    camera->SetTargetTexture(stage->texture_.get());
    stage->camera = camera;

    // The bodies swim towards their +y: turned to face right, a little left of centre so
    // the blade fits in the picture.
    GameObject* fishParent = root->CreateChild("FishParent");
    // FishRenderTexture copies this layer onto the models it spawns; on another layer the camera's
    // mask would leave them out.
    fishParent->layer = kLayer;
    fishParent->localPosition = Vector3(-0.45f, 0, 0);
    fishParent->localEulerAngles.z = -90;
    GameObject* bladeParent = root->CreateChild("BladeParent");
    bladeParent->layer = kLayer;
    auto* preview = root->AddComponent<FishRenderTexture>();
    preview->FishParent = fishParent;
    preview->BladeParent = bladeParent;
    stage->preview = preview;

    if (imageParent) {
        ui::Image& img = ui::CreateImage(*imageParent, "FishPreview", Color::White(), imageSize);
        img.texture = stage->texture_->id();
        img.raycastTarget = false;
        stage->image = &img;
    }
    root->SetActive(true);
    return *stage;
}

}  // namespace reef
