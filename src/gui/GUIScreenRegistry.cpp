/*
 * Keeps one optional handler factory per screen slot and builds the GUI manager from them. Screen
 * code stores its factory through SetHandler. CreateGUIManager then walks the slot indices in
 * order, asks Find for each factory and falls back to a plain handler. Factories are read only
 * during that build, so one set later leaves the slots already made as they are.
 */
#include "gui/GUIScreenRegistry.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIManager.h"
#include "gui/GUIName.h"

namespace reef {

namespace {
struct SlotName {
    const char* handler;
    const char* view;
};
// Rows are matched to slots by position, so their order must follow the GUIName indices. A missing
// row would still compile and leave null names in the last slots.
constexpr SlotName kSlots[GUIName::kCount] = {
    {"LoadingHandler", "Loading"},
    {"GameConfigHandler", "GameConfig"},
    {"EndGameHandler", "EndGameGUI"},
    {"ChoseFishHandler", "ChoseFish"},
    {"PauseGameHandler", "PauseGame"},
    {"RandomNationalityHandler", "RandomNationality"},
    {"RatingHandler", "Rating"},
    {"TryAndOfferHandler", "TryAndOffer"},
    {"ReviveHandler", "RevivePopup"},
    {"EndGameV2Handler", "EndGameV2"},
    {"LoadingAdsHandler", "LoadingAdsPopup"},
    {"ShopHandler", "ShopScreen"},
    {"HomeHandler", "HomeScreen"},
    {"OfferProgressionHandler", "OfferProgressionPopup"},
    {"MapOceanHandler", "MapOcean"},
    {"SettingsHandler", "Settings"},
    {"GamePlayHandler", "UIGamePlay"},
    {"RankingHandler", "UIRanking"},
    {"TutorialHandler", "UITutorial"},
};
}  // namespace

GUIScreenRegistry& GUIScreenRegistry::Instance() {
    static GUIScreenRegistry registry;
    return registry;
}

// A later call for the same slot replaces the earlier factory, and an empty factory counts as
// none, because Find tests it before returning it.
void GUIScreenRegistry::SetHandler(int index, HandlerFactory factory) {
    if (index < 0 || index >= GUIName::kCount) {
        Log::Error("GUIScreenRegistry: no screen slot " + std::to_string(index));
        return;
    }
    factories_[static_cast<size_t>(index)] = std::move(factory);
}

const GUIScreenRegistry::HandlerFactory* GUIScreenRegistry::Find(int index) const {
    if (index < 0 || index >= GUIName::kCount) return nullptr;
    const HandlerFactory& f = factories_[static_cast<size_t>(index)];
    return f ? &f : nullptr;
}

void GUIScreenRegistry::Clear() {
    for (HandlerFactory& f : factories_) f = nullptr;
}

const char* GUIScreenRegistry::HandlerName(int index) {
    return index >= 0 && index < GUIName::kCount ? kSlots[index].handler : "";
}

const char* GUIScreenRegistry::ViewName(int index) {
    return index >= 0 && index < GUIName::kCount ? kSlots[index].view : "";
}

GUIManager* CreateGUIManager(Engine& engine) {
    // One manager per game: a second one would only destroy itself.
    if (GUIManagerBase::IsInstanceValid()) return dynamic_cast<GUIManager*>(GUIManagerBase::Instance());
    GameObject* go = engine.CreateObject("GUIManager");
    auto* manager = go->AddComponent<GUIManager>();
    // Starting empty makes each handler's position in the list equal its slot index.
    manager->listHandler.clear();
    for (int i = 0; i < GUIName::kCount; ++i) {
        GameObject* slot = go->CreateChild(GUIScreenRegistry::HandlerName(i));
        GUIHandlerBase* handler = nullptr;
        if (const auto* factory = GUIScreenRegistry::Instance().Find(i)) handler = (*factory)(*slot);
        // Also covers a factory that returned null, so the list never has a gap.
        if (!handler) handler = slot->AddComponent<GUIHandlerBase>();
        // Values set by the factory win; only blanks are filled. Slot 0 without a factory becomes
        // child "LoadingHandler" with template and guiName "Loading".
        if (!handler->guiTemplate.valid()) handler->guiTemplate.name = GUIScreenRegistry::ViewName(i);
        if (handler->guiName.empty()) handler->guiName = GUIScreenRegistry::ViewName(i);
        handler->guiCamera = manager->guiCamera;
        manager->listHandler.push_back(handler);
    }
    return manager;
}

}  // namespace reef
