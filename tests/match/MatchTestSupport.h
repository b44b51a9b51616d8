// Shared pieces of the match tests: an engine with a physics world and the delivered
// tables, an arena of given bounds, a match controller held in a chosen state, and
// fish built from the match templates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "match/EnvironmentManager.h"
#include "match/FishBehavior.h"
#include "match/GamePlayManager.h"
#include "persistence/session/GameSession.h"
#include "support/LogCapture.h"
#include "match/MatchTemplates.h"
#include "match/PlayerController.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"

namespace reef::test {

class MatchTest : public ::testing::Test {
protected:
    MatchTest() {
        GameSession& session = GameSession::Instance();
        session.Reset();
        session.HasGameService = true;
        session.CurrentSession.PlayerName = "You";
        session.CurrentSession.FishId = "Ryu";
        session.CurrentSession.BladeId = "Ryu";
        session.CurrentSession.MapId = "atlantic";
        session.AssumeTutorialFinished(true);
        MatchTemplates::Register(engine.templates());
    }
    ~MatchTest() override { GameSession::Instance().Reset(); }

    GamePlayConfig& config() { return GameConfigManager::Instance()->GamePlayConfig; }
    FishDataConfig& tables() { return GameConfigManager::Instance()->FishDataConfig; }

    // An arena whose playable area is exactly [minX, maxX] x [minY, maxY] (paddings
    // of 1 around the markers), with a camera of the given half height at `cameraAt`.
    EnvironmentManager* MakeArena(float minX, float maxX, float minY, float maxY, Vector2 cameraAt = {},
                                  float orthoSize = 5) {
        GameObject* root = engine.CreateObject("arena");
        auto marker = [&](const char* name, float x, float y) {
            GameObject* m = root->CreateChild(name);
            m->localPosition = Vector3(x, y, 0);
            return m;
        };
        auto* env = root->AddComponent<EnvironmentManager>();
        env->Left = marker("Left", minX - 1, 0);
        env->Right = marker("Right", maxX + 1, 0);
        env->Bottom = marker("Bottom", 0, minY - 1);
        env->Top = marker("Top", 0, maxY + 1);
        env->PaddingLeft = env->PaddingRight = env->PaddingTop = env->PaddingBottom = 1;
        GameObject* cam = engine.CreateObject("camera");
        cam->localPosition = Vector3(cameraAt.x, cameraAt.y, 0);
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = orthoSize;
        camera->SetAspect(16.0f / 9.0f);
        env->GPCamera = camera;
        return env;
    }

    // A match controller that does not run its own start: the test sets the state.
    GamePlayManager* MakeController(GameState state) {
        GameObject* o = engine.CreateObject("GamePlayManager");
        auto* gm = o->AddComponent<GamePlayManager>();
        gm->SetEnabled(false);
        gm->StoreStateDirectly(state);
        return gm;
    }

    // A fish of the table without its passive skills, so that combat and movement tests
    // are not shielded or sped up by them; `withSkills` keeps the table's list.
    FishBase Base(int id, const std::string& fishId = "Ryu", bool withSkills = false) {
        FishBase b;
        b.Id = id;
        b.Name = "fish" + std::to_string(id);
        b.FishData = tables().GetFishById(fishId);
        if (b.FishData && !withSkills) b.FishData->Skills.reset();
        b.BladeData = tables().GetBladeById(fishId);
        return b;
    }

    // A fish built from the player template (its own ranking reports stay with it).
    PlayerController* MakePlayer(Vector2 at, const FishBase& base) {
        GameObject* o = engine.Instantiate(std::string(MatchTemplates::kPlayerFishTemplate));
        auto* p = o->GetComponent<PlayerController>();
        p->Init(base, at);
        return p;
    }

    // A pool manager holding the match's pick-up pools; a persistent one keeps its
    // copies across scene loads, as the start scene's does.
    PoolManager* MakePools(bool persistent = false) {
        GameObject* o = engine.CreateObject("PoolManager");
        if (persistent) engine.DontDestroyOnLoad(o);
        auto* pm = o->AddComponent<PoolManager>();
        MatchTemplates::AppendPools(pm->pools);
        pm->Init();
        return pm;
    }

    // A pellet (or a sushi piece when look > 0) taken from the templates, catchable at `at`.
    GameObject* MakePickup(Vector2 at, int look = 0) {
        std::string name = look == 0 ? std::string(MatchTemplates::kEnergyTemplate)
                                     : std::string(MatchTemplates::kFishMeatTemplate) + std::to_string(look);
        GameObject* o = engine.Instantiate(name);
        o->localPosition = Vector3(at.x, at.y, 0);
        return o;
    }

    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
    std::unique_ptr<PhysicsWorld> world = CreateBox2DPhysicsWorld(engine);
    Camera* camera = nullptr;
};

}  // namespace reef::test
