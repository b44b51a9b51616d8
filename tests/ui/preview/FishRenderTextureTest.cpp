/*
 * Swaps fish and blade models in a preview stage on a null graphics device, and checks their
 * parents, placement, layer and lifetime. The fixture builds the stage over a canvas, and the
 * tests act through the stage's preview: Init sets both models, ChangeFish and ChangeBlade one at
 * a time. A blade hangs from the body of the current fish, so removing the fish takes the blade
 * with it. Destruction is deferred, so tests that count children call ProcessDestroys first.
 */
#include <gtest/gtest.h>

#include "core/Layers.h"
#include "data/GameConfigManager.h"
#include "match/FishBody.h"
#include "match/MatchTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "ui/preview/FishPreviewStage.h"
#include "ui/preview/FishRenderTexture.h"

namespace reef {
namespace {

class FishRenderTextureTest : public ::testing::Test {
protected:
    FishRenderTextureTest() {
        // Has to come before the stage is created, because the stage's render texture is expected
        // to have a real id from the current device.
        GraphicsDevice::SetCurrent(&device);
        GameConfigManager::Instance();
        MatchTemplates::Register(engine.templates());
        GameObject* ui = engine.CreateObject("ui");
        ui::Canvas& canvas = ui::CreateCanvas(*ui, "canvas", 0);
        stage = &FishPreviewStage::Create(*engine.CreateObject("stages"), "Preview", &canvas.gameObject());
        preview = stage->preview;
    }
    // Clears the global pointer before the members are destroyed, so it is not left pointing at a
    // dead device for the next test.
    ~FishRenderTextureTest() override { GraphicsDevice::SetCurrent(nullptr); }

    // Counts direct children of the fish's parent. After a model is replaced, run ProcessDestroys
    // first or the old one may still be counted.
    size_t Models() const { return preview->FishParent->childCount(); }

    // Declared before engine so that it is destroyed after it, since members go in reverse order.
    NullGraphicsDevice device;
    Engine engine;
    FishPreviewStage* stage = nullptr;
    FishRenderTexture* preview = nullptr;
};

TEST_F(FishRenderTextureTest, AFishHoldingItsBladeInTheIdleState) {
    // The first id picks the fish and the second the blade; the two happen to share a name here.
    preview->Init("Ryu", "Ryu");
    ASSERT_NE(preview->fishGo, nullptr);
    ASSERT_NE(preview->fishBody, nullptr);
    ASSERT_NE(preview->bladeGo, nullptr);
    EXPECT_EQ(preview->fishGo->parent(), preview->FishParent);
    EXPECT_EQ(preview->fishGo->localScale, Vector3::One());
    EXPECT_EQ(preview->fishGo->localPosition, Vector3::Zero());
    EXPECT_EQ(preview->fishBody->curState, FishState::Idle);
    EXPECT_FALSE(preview->fishBody->isDestroy) << "initialised with the fish record";
    EXPECT_EQ(preview->fishBody->animator->currentStateName(), "Idle");
    EXPECT_EQ(preview->bladeGo->parent(), preview->fishBody->BladeParent);
    EXPECT_FLOAT_EQ(preview->bladeGo->localScale.x, FishRenderTexture::kBladeScale);
    // World positions pass through the parents' transforms, so this one is compared with a small
    // tolerance.
    EXPECT_NEAR(preview->bladeGo->position().x, preview->fishBody->BladeParent->position().x, 1e-4f);
    // Only the preview camera draws the models.
    preview->fishGo->ForEachInTree([](GameObject& o) { EXPECT_EQ(o.layer, FishPreviewStage::kLayer) << o.name; });
    // The mask must equal this single bit, so the camera draws no other layer.
    EXPECT_EQ(stage->camera->cullingMask, 1u << FishPreviewStage::kLayer);
    EXPECT_EQ(Layers::NameToLayer(FishPreviewStage::kLayerName), FishPreviewStage::kLayer);
}

TEST_F(FishRenderTextureTest, TheCameraDrawsIntoTheTextureTheImageShows) {
    ASSERT_NE(stage->texture(), nullptr);
    ASSERT_NE(stage->texture()->id(), kNoTexture);
    // The camera must target the same texture object whose id the image shows below; two separate
    // textures would leave the image blank.
    EXPECT_EQ(stage->camera->targetTexture(), stage->texture());
    ASSERT_NE(stage->image, nullptr);
    EXPECT_EQ(stage->image->texture, stage->texture()->id());
    // Far from any arena.
    EXPECT_LT(stage->gameObject().position().y, -1000);
}

TEST_F(FishRenderTextureTest, AnUnknownFishClearsThePreviewAndTheBladeThenStandsAlone) {
    preview->Init("Ryu", "Ryu");
    preview->ChangeFish("nofish");
    engine.ProcessDestroys();
    EXPECT_EQ(preview->fishGo, nullptr);
    EXPECT_EQ(preview->fishBody, nullptr);
    EXPECT_EQ(preview->bladeGo, nullptr) << "the blade went with the fish that held it";
    EXPECT_EQ(Models(), 0u);
    // True asks for the blade to be held by the fish, but no body exists at this point, so the
    // fallback parent is used.
    preview->ChangeBlade("Iron", true);
    ASSERT_NE(preview->bladeGo, nullptr);
    // (Left open by the rules: with no body to hold it, the blade stands where the fish
    // would, on the stage, rather than at the world's origin far from the camera.)
    EXPECT_EQ(preview->bladeGo->parent(), preview->FishParent) << "no body to hold it";
    EXPECT_EQ(preview->bladeGo->localPosition, Vector3::Zero());
    EXPECT_EQ(preview->bladeGo->layer, FishPreviewStage::kLayer);
}

TEST_F(FishRenderTextureTest, AnUnknownBladeRemovesThePreviousOne) {
    preview->Init("Ryu", "Ryu");
    GameObject* fish = preview->fishGo;
    preview->ChangeBlade("noblade", true);
    // Without this the removed blade could still be among the children counted below, giving 3
    // instead of 2.
    engine.ProcessDestroys();
    EXPECT_EQ(preview->bladeGo, nullptr);
    EXPECT_EQ(preview->fishGo, fish) << "the fish stays";
    EXPECT_EQ(preview->fishBody->BladeParent->childCount(), 2u) << "only the glow and horn effects are left";
}

TEST_F(FishRenderTextureTest, InitTwiceReplacesBothModelsButAModelNamedAfterTheIdStays) {
    preview->Init("Ryu", "Ryu");
    GameObject* fish = preview->fishGo;
    GameObject* blade = preview->bladeGo;
    preview->Init("Ryu", "Ryu");
    // Compared before ProcessDestroys, while the old model still exists, so a new model cannot
    // have been given the same address and look unchanged.
    EXPECT_NE(preview->fishGo, fish) << "the models are not named after their ids";
    EXPECT_NE(preview->bladeGo, blade);
    engine.ProcessDestroys();
    EXPECT_EQ(Models(), 1u);
    // ChangeFish keeps the current model when its name equals the requested id. Renaming it to
    // "Iron" sets that up, so both "Iron" requests keep it, and "Sanata" then replaces it.
    preview->fishGo->name = "Iron";
    GameObject* named = preview->fishGo;
    preview->ChangeFish("Iron", FishState::Rush);
    EXPECT_EQ(preview->fishGo, named);
    preview->ChangeFish("Iron");
    EXPECT_EQ(preview->fishGo, named);
    preview->ChangeFish("Sanata");
    EXPECT_NE(preview->fishGo, named);
    // No state was passed for this fish, so it gets the default one, Idle.
    EXPECT_EQ(preview->fishBody->curState, FishState::Idle);
}

// Passing false does not detach the blade: it is still a child of the body's blade parent, and the
// origin meant here is that parent's local one.
TEST_F(FishRenderTextureTest, ABladeOffTheFishStandsAtTheOrigin) {
    preview->ChangeFish("Ryu");
    preview->ChangeBlade("Ryu", false);
    ASSERT_NE(preview->bladeGo, nullptr);
    EXPECT_EQ(preview->bladeGo->parent(), preview->fishBody->BladeParent);
    EXPECT_EQ(preview->bladeGo->localPosition, Vector3::Zero());
}

}  // namespace
}  // namespace reef
