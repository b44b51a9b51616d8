// The screen indices: a screen's position in the manager's handler list. Every slot
// keeps its handler, also those no flow opens, so the later indices keep their numbers.
#pragma once

namespace reef {

struct GUIName {
    static inline int GUI_LoadingHandler = 0;
    static inline int GUI_GameConfigHandler = 1;
    static inline int GUI_EndGameHandler = 2;
    static inline int GUI_ChoseFishHandler = 3;
    static inline int GUI_PauseGameHandler = 4;
    static inline int GUI_RandomNationalityHandler = 5;
    static inline int GUI_RatingHandler = 6;
    static inline int GUI_TryAndOfferHandler = 7;
    static inline int GUI_ReviveHandler = 8;
    static inline int GUI_EndGameV2Handler = 9;
    static inline int GUI_LoadingAdsHandler = 10;
    static inline int GUI_ShopHandler = 11;
    static inline int GUI_HomeHandler = 12;
    static inline int GUI_OfferProgressionHandler = 13;
    static inline int GUI_MapOceanHandler = 14;
    static inline int GUI_SettingsHandler = 15;
    // The match's own screens, after the menus' slots so those keep their numbers.
    static inline int GUI_GamePlayHandler = 16;
    static inline int GUI_RankingHandler = 17;
    static inline int GUI_TutorialHandler = 18;

    static constexpr int kCount = 19;

    // The name of the slot at `index` ("GUI_LoadingHandler"), or nullptr when no slot
    // has that index.
    static const char* NameOf(int index) {
        struct Slot {
            const int* index;
            const char* name;
        };
        const Slot slots[] = {
            {&GUI_LoadingHandler, "GUI_LoadingHandler"},
            {&GUI_GameConfigHandler, "GUI_GameConfigHandler"},
            {&GUI_EndGameHandler, "GUI_EndGameHandler"},
            {&GUI_ChoseFishHandler, "GUI_ChoseFishHandler"},
            {&GUI_PauseGameHandler, "GUI_PauseGameHandler"},
            {&GUI_RandomNationalityHandler, "GUI_RandomNationalityHandler"},
            {&GUI_RatingHandler, "GUI_RatingHandler"},
            {&GUI_TryAndOfferHandler, "GUI_TryAndOfferHandler"},
            {&GUI_ReviveHandler, "GUI_ReviveHandler"},
            {&GUI_EndGameV2Handler, "GUI_EndGameV2Handler"},
            {&GUI_LoadingAdsHandler, "GUI_LoadingAdsHandler"},
            {&GUI_ShopHandler, "GUI_ShopHandler"},
            {&GUI_HomeHandler, "GUI_HomeHandler"},
            {&GUI_OfferProgressionHandler, "GUI_OfferProgressionHandler"},
            {&GUI_MapOceanHandler, "GUI_MapOceanHandler"},
            {&GUI_SettingsHandler, "GUI_SettingsHandler"},
            {&GUI_GamePlayHandler, "GUI_GamePlayHandler"},
            {&GUI_RankingHandler, "GUI_RankingHandler"},
            {&GUI_TutorialHandler, "GUI_TutorialHandler"},
        };
        for (const Slot& s : slots)
            if (*s.index == index) return s.name;
        return nullptr;
    }
};

}  // namespace reef
