// The one application-lifetime service that starts the game: it runs the start-up
// sequence behind the loading screen, holds the choices of the current session, owns
// the remote configuration record, decides whether a launch goes to fish selection or
// straight into a scripted tutorial match, and switches between the three scenes.
#pragma once

#include <functional>
#include <string>

#include "core/GameFlowTypes.h"
#include "core/SingletonMono.h"
#include "persistence/session/GameSession.h"
#include "gui/GUIArgs.h"
#include "ui/menus/IMenuFlow.h"

namespace reef {

class GameService : public SingletonMono<GameService>, public IMenuFlow {
public:
    // How long the boot waits for the remote-configuration client, in real seconds.
    static constexpr float kRemoteWaitSeconds = 5.0f;

    bool IsDebug = true;
    float progress = 0;     // loading bar value shown, 0..1
    float progressMax = 0;  // cap that progress may reach at the current boot stage

    // The session's choices, mode and remote record live in the game session, which
    // the match reads too.
    static GameSession& Session() { return GameSession::Instance(); }
    bool IsFinishTutorial() { return Session().IsFinishTutorial(); }
    void SetIsFinishTutorial(bool value) { Session().SetIsFinishTutorial(value); }
    // Scripted tutorial matches left: entries of the scripted fish list minus matches started.
    int TutorialSession();
    // The web-host flow: on when the game runs in a page that keeps its data (the web
    // build sets it before boot), or on a desktop asked to run that flow locally.
    static bool IsWebGLFlow() { return webGLFlow_; }
    static void SetWebGLFlow(bool on) { webGLFlow_ = on; }

    void PlayGame(const std::string& playerName, const std::string& fishId, const std::string& bladeId,
                  const std::string& mapId) override;
    void Replay();
    // The next scripted session; a fish the player chose (the guided match's fish-change
    // panel) is played in place of the scripted one.
    void RestartGamePlayWithNewSkin(const std::string& chosenFishId = std::string());
    void ShowGamePlay();
    void StartLoadGamePlay();
    // The main scene with the fish selection screen (the shop page of it for Shop).
    void Home() override;
    void Shop();
    void OnInitComplete() {}

    Routine ILoadScene(std::string sceneName, std::function<void()> onCompleteCallback = {});
    Routine IServiceProcessing();
    Routine ICheckInitFirebase();
    Routine ICheckRemoteConfig();

    // Where the launch went: "" while booting, then "fish_selection" or "match".
    const std::string& launchDecision() const { return launchDecision_; }
    bool bootFinished() const { return !launchDecision_.empty(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline bool webGLFlow_ = false;
    // Opens the fish selection screen; false (logged by the screen manager) when it
    // cannot be shown, for instance while the game has no template for it.
    bool ShowFishSelection(const GUIArgs& parameter = {});
    void RaiseCap(float cap);
    void StartRemoteServices();
    void StartPlatformServices();
    bool IsOnline() const;

    std::string launchDecision_;
};

}  // namespace reef
