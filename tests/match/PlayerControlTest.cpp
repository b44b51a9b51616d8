// The player's hands on the fish and the match camera: steering only while the stick
// is held and deflected, keys and controllers reaching the same calls, the pause that
// only a match in play takes, and the camera's follow, borders and zooms.
#include <cmath>

#include "MatchTestSupport.h"
#include "match/CameraController.h"
#include "match/DesktopControls.h"
#include "match/FishRenderer.h"
#include "match/SushiCollect.h"
#include "match/TutorialEventHolder.h"
#include "fakes/FakeHud.h"
#include "platform/system/Input.h"

namespace reef::test {
namespace {

// Each test here gets the same small arena, a match controller already in Playing and an Input of
// its own that has been made current. The steering tests read fish headings, the camera tests read
// the camera that the base fixture supplies.
class PlayerControlTest : public MatchTest {
protected:
    PlayerControlTest() {
        // The arena ends at 20.5 and 10.5, while the camera tests count with markers one unit
        // further out, at 21.5 and 11.5. Changing these limits means working out those
        // expectations again.
        env = MakeArena(-20.5f, 20.5f, -10.5f, 10.5f, {0, 0}, 5);
        gm = MakeController(GameState::Playing);
        Input::SetCurrent(&input);
    }
    // SetCurrent was given the address of a member, so it has to be cleared here, while the member
    // still exists. Without this the next test would start with a pointer to a dead Input.
    ~PlayerControlTest() override { Input::SetCurrent(nullptr); }
    PlayerController* Fish(Vector2 at = {}) { return MakePlayer(at, Base(0)); }
    // Heading of the fish after one short frame (its position moves that way).
    Vector2 Heading(PlayerController* fish) {
        // The heading is read from the distance covered and not from a field, so it shows where
        // the fish really swims. The call itself plays a frame of 0.1 s, and a fish that did not
        // move has no heading to give.
        Vector2 before = fish->curPosition;
        engine.Frame(0.1);
        return (fish->curPosition - before).Normalized();
    }
    // Adds a new controller to the one shared camera at each call. A loop that calls it again has
    // to destroy the former controller first, or two of them would drive the same camera.
    CameraController* Controller() { return camera->gameObject().AddComponent<CameraController>(); }

    Input input;
    EnvironmentManager* env = nullptr;
    GamePlayManager* gm = nullptr;
};

TEST_F(PlayerControlTest, TheFishTurnsOnlyWhileTheStickIsHeldAndDeflected) {
    struct Case {
        Vector2 direction;
        bool onHandle;
        bool turns;
    };
    const Case cases[] = {
        {{0, 1}, true, true},          // held and pushed up
        {{0.0001f, 0}, true, true},    // the faintest deflection still counts
        {{0, 0}, true, false},         // held in the middle
        {{0, 1}, false, false},        // a direction without a finger
        {{0, 0}, false, false},        // let go: it swims on
    };
    for (const Case& c : cases) {
        PlayerController* fish = Fish();
        // The fish starts out to the left, a direction that no row asks for. A row that should not
        // turn is then told apart from one that should by the heading alone.
        fish->Move({-1, 0});
        engine.Frame(0.1);
        fish->SetMove(c.direction, c.onHandle);
        Vector2 h = Heading(fish);
        // The wanted heading has length 1 whatever the deflection was: a push of 0.0001 to the
        // right should give the same heading as a full push to the right.
        Vector2 want = c.turns ? c.direction.Normalized() : Vector2{-1, 0};
        EXPECT_NEAR(h.x, want.x, 0.05f) << c.direction.x << "," << c.direction.y << " held " << c.onHandle;
        EXPECT_NEAR(h.y, want.y, 0.05f) << c.direction.x << "," << c.direction.y << " held " << c.onHandle;
        // The next row makes its fish at the origin too, so this one is taken away before the two
        // can meet.
        engine.Destroy(&fish->gameObject());
    }
}

TEST_F(PlayerControlTest, AFishNotYetMadeIgnoresTheStick) {
    // The fish comes straight from its template and not through MakePlayer, so nothing has
    // initialised it when the stick call arrives.
    GameObject* o = engine.Instantiate(std::string(MatchTemplates::kPlayerFishTemplate));
    auto* fish = o->GetComponent<PlayerController>();
    fish->SetMove({1, 0}, true);  // not initialised: nothing to steer, nothing to break
    // The stick call must not initialise the fish as a side effect either.
    EXPECT_FALSE(fish->isInited);
    EXPECT_EQ(fish->curPosition.x, 0);
}

TEST_F(PlayerControlTest, KeysAndControllersGiveTheSameSteeringAndRush) {
    struct Case {
        const char* what;
        std::function<void(Input&)> press;
        Vector2 direction;
        bool rush;
    };
    // Two keys together must give a vector of length 1, so D and S make (0.707, -0.707) and a
    // diagonal is no longer than a single key. The two trigger rows place the limit for a rush
    // somewhere between 0.3 and 0.9 without fixing it. Controllers 0 and 1 both appear, so neither
    // slot may be hard-wired.
    const Case cases[] = {
        {"W", [](Input& i) { i.PushKey(Key::W, true); }, {0, 1}, false},
        {"left arrow", [](Input& i) { i.PushKey(Key::Left, true); }, {-1, 0}, false},
        {"D and S", [](Input& i) { i.PushKey(Key::D, true); i.PushKey(Key::S, true); }, Vector2{1, -1}.Normalized(), false},
        {"left stick", [](Input& i) { i.SetControllerConnected(0, true); i.PushAxis(0, GamepadAxis::LeftX, 1); }, {1, 0}, false},
        {"space", [](Input& i) { i.PushKey(Key::Space, true); }, {0, 0}, true},
        {"shift", [](Input& i) { i.PushKey(Key::LeftShift, true); }, {0, 0}, true},
        {"A button", [](Input& i) { i.SetControllerConnected(1, true); i.PushButton(1, GamepadButton::South, true); }, {0, 0}, true},
        {"right trigger", [](Input& i) { i.SetControllerConnected(0, true); i.PushAxis(0, GamepadAxis::RightTrigger, 0.9f); }, {0, 0}, true},
        {"half a trigger", [](Input& i) { i.SetControllerConnected(0, true); i.PushAxis(0, GamepadAxis::RightTrigger, 0.3f); }, {0, 0}, false},
    };
    for (const Case& c : cases) {
        // A fresh Input for each row keeps a key held in one row from leaking into the next. It is
        // handed over directly, so the current Input of the fixture plays no part.
        Input in;
        c.press(in);
        Vector2 d = DesktopControls::Direction(in);
        EXPECT_NEAR(d.x, c.direction.x, 1e-4f) << c.what;
        EXPECT_NEAR(d.y, c.direction.y, 1e-4f) << c.what;
        // Both outputs are checked in every row: a steering key must not rush, and a rush key must
        // leave the direction at zero.
        EXPECT_EQ(DesktopControls::RushHeld(in), c.rush) << c.what;
    }
}

TEST_F(PlayerControlTest, PauseTakesOnlyAMatchInPlayAndResumeGivesItsStateBack) {
    struct Case {
        GameState from;
        bool pauses;
    };
    // The first row is the one that stores and gives back Playing. The last row begins in Pausing
    // with no pause taken, so the resume that follows must leave it there and not bring back the
    // Playing of the first row.
    const Case cases[] = {{GameState::Playing, true},   {GameState::Ready, false},      {GameState::Tututorial, false},
                          {GameState::ReadyToPlay, false}, {GameState::End, false},     {GameState::Win, false},
                          {GameState::Pausing, false}};
    for (const Case& c : cases) {
        // Puts the controller into the row's state without playing through the match flow, so a
        // row does not depend on how that state is normally reached.
        gm->StoreStateDirectly(c.from);
        EXPECT_EQ(gm->PauseGame(), c.pauses) << GameStateName(c.from);
        EXPECT_EQ(gm->CurState(), c.pauses ? GameState::Pausing : c.from) << GameStateName(c.from);
        // Resume is called after a refused pause as well, and there it must change nothing.
        gm->ResumeGame();
        EXPECT_EQ(gm->CurState(), c.from) << GameStateName(c.from);
    }
}

TEST_F(PlayerControlTest, AMatchThatEndsUnderThePauseStaysEndedAndIsBookedOnce) {
    int ended = 0;
    gm->AddOnMatchEnded([&](const MatchResult&) { ++ended; });
    gm->StoreStateDirectly(GameState::Playing);
    // An assertion and not an expectation, because the rest of the test has no meaning unless the
    // pause was taken.
    ASSERT_TRUE(gm->PauseGame());
    gm->Lose(true);  // the end comes while the pause panel is up
    EXPECT_TRUE(gm->inEndFlow());
    gm->ResumeGame();
    EXPECT_NE(gm->CurState(), GameState::Playing) << "resuming must not restart an ended match";
    // A match in its end flow refuses a new pause too, so the state to resume to cannot be stored
    // afresh.
    EXPECT_FALSE(gm->PauseGame());
    // The second call carries the opposite flag on purpose: if it were accepted, the result would
    // change from dead to not dead and the next check would show it.
    gm->Lose(false);
    EXPECT_TRUE(gm->result().dead) << "the second end is refused";
    // No frame has run since the first Lose, so a count of zero shows that the listeners are not
    // called from inside Lose itself.
    EXPECT_EQ(ended, 0) << "the end screen comes after the death animation";
}

TEST_F(PlayerControlTest, TheHudStickSteersThePlayersFishEveryFrameOfPlay) {
    GameObject* ui = engine.CreateObject("ui");
    auto* hud = ui->AddComponent<FakeHud>();
    // The test does not call SetMove itself. The controller, once enabled, has to read the stick
    // from this HUD and pass it to its Player, so both must be set before the frames run.
    gm->UIGame = hud;
    gm->Player = Fish();
    gm->SetEnabled(true);
    // Swimming left first means that a heading straight down can have come from the stick alone.
    gm->Player->Move({-1, 0});
    hud->HoldStick({0, -1}, true);
    // This frame lets the controller pick up the stick before Heading measures, so the result does
    // not hang on whether controller or fish is updated first.
    engine.Frame(0.1);
    Vector2 h = Heading(gm->Player);
    EXPECT_NEAR(h.y, -1, 0.05f);
    hud->HoldStick({0, 0}, false);  // let go: it keeps going down
    engine.Frame(0.1);
    h = Heading(gm->Player);
    EXPECT_NEAR(h.y, -1, 0.05f);
}

TEST_F(PlayerControlTest, ThePointerSteersOnceItHasShownItselfFromTwoUnitsOnAndKeysSteerOverIt) {
    // Pointer events carry screen positions, while the headings below are in world space. The
    // controller needs the same camera that pointAt uses, so that the two conversions cancel out.
    gm->MatchCamera = camera;
    gm->Player = Fish();
    gm->SetEnabled(true);
    engine.Frame(0.1);
    gm->IsUseMouseControl = true;  // as the mouse_control setting would have it
    gm->Player->Move({1, 0});
    auto pointAt = [&](Vector2 world) {
        Vector3 screen = camera->WorldToScreenPoint(Vector3(world.x, world.y, 0));
        // Starts a new input frame by hand before the move is pushed. The event keeps mouse
        // identity and kind, which is what makes it count as the mouse having shown itself.
        input.BeginFrame();
        input.PushPointer(InputEventType::PointerMove, kMousePointerId, {screen.x, screen.y}, PointerKind::Mouse);
    };
    // No mouse yet: its default corner does not pull the fish there.
    engine.Frame(0.1);
    // Still swimming right as told above, although mouse control is on, because no pointer event
    // has been pushed so far.
    EXPECT_NEAR(Heading(gm->Player).x, 1, 0.05f);
    struct Case {
        Vector2 offset;  // from the fish
        Vector2 heading;
    } cases[] = {{{0, 4}, {0, 1}}, {{-3, -3}, {-0.7071f, -0.7071f}}, {{1.5f, 0.5f}, {-0.7071f, -0.7071f}}};
    // The order of the rows matters. The third offset (1.5, 0.5) is about 1.58 long, inside the
    // two units, so the pointer is ignored and the fish keeps the diagonal heading of the second
    // row, whose offset is about 4.24 long.
    for (const Case& c : cases) {
        // The offset is added to the present position because the fish has moved on since the last
        // row. A fixed point in the world would give another angle each time.
        pointAt(gm->Player->curPosition + c.offset);
        engine.Frame(0.1);
        Vector2 h = Heading(gm->Player);
        EXPECT_NEAR(h.x, c.heading.x, 0.05f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(h.y, c.heading.y, 0.05f) << c.offset.x << "," << c.offset.y;
    }
    // Keys (or a controller, or the pilot) held on the HUD steer over the pointer.
    GameObject* ui = engine.CreateObject("ui");
    auto* hud = ui->AddComponent<FakeHud>();
    gm->UIGame = hud;
    hud->HoldStick({1, 0}, true);
    // The pointer is put straight above the fish, which alone would give the heading (0, 1). A
    // heading to the right therefore proves that the held stick won.
    pointAt(gm->Player->curPosition + Vector2{0, 4});
    engine.Frame(0.1);
    EXPECT_NEAR(Heading(gm->Player).x, 1, 0.05f);
    hud->HoldStick({0, 0}, false);
    // Aimed afresh, since the fish swam right in the meantime and the old point would now lie up
    // and to the left of it.
    pointAt(gm->Player->curPosition + Vector2{0, 4});
    engine.Frame(0.1);
    EXPECT_NEAR(Heading(gm->Player).y, 1, 0.05f) << "let go: the pointer again";
}

// ---- the camera ------------------------------------------------------------------------

TEST_F(PlayerControlTest, TheCameraStopsAtTheBordersSoNothingOutsideShows) {
    CameraController* cam = Controller();
    // Markers at +-21.5 and +-11.5; a view of 5 x 16/9 = 8.89 half width, 5 half height.
    struct Case {
        Vector2 target;
        Vector2 at;
    };
    const float hw = 5 * 16.0f / 9.0f;
    // The centre may go as far as marker minus half view on each axis: 21.5 - 8.89 = 12.61
    // sideways and 11.5 - 5 = 6.5 upwards. The axes are limited separately, so the target (3, 20)
    // keeps its x of 3 and has its y cut to 6.5.
    const Case cases[] = {{{0, 0}, {0, 0}},
                          {{100, 0}, {21.5f - hw, 0}},
                          {{-100, -100}, {-21.5f + hw, -6.5f}},
                          {{3, 20}, {3, 6.5f}}};
    for (const Case& c : cases) {
        // With true as the second argument the camera has to be in place when the call returns,
        // since no frame runs before the checks.
        cam->UpdatePos(Vector3(c.target.x, c.target.y, 0), true);
        EXPECT_NEAR(camera->gameObject().position().x, c.at.x, 1e-4f);
        EXPECT_NEAR(camera->gameObject().position().y, c.at.y, 1e-4f);
    }
    // With the flag off the same far target is reached in full, which shows that the limit hangs
    // on this flag and not on the move itself.
    cam->SnapWithBoundEnvironment = false;
    cam->UpdatePos(Vector3(100, 0, 0), true);
    EXPECT_NEAR(camera->gameObject().position().x, 100, 1e-4f);
}

TEST_F(PlayerControlTest, TheFollowingCameraCatchesUpWithTheFishAndStaysInside) {
    CameraController* cam = Controller();
    GameObject* fish = engine.CreateObject("fish");
    // Any GameObject will do as the thing to follow. A bare one stands in for the fish, so nothing
    // but the test moves it.
    cam->Player = fish;
    cam->FollowPlayer();
    fish->SetPosition(Vector3(4, 2, 0));
    engine.Frame(1.0 / 60);
    float first = camera->gameObject().position().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 4) << "it lags behind";
    // 240 frames make 4 s, long enough for the remaining lag to shrink below the tolerance of
    // 0.05.
    for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60);
    EXPECT_NEAR(camera->gameObject().position().x, 4, 0.05f);
    EXPECT_NEAR(camera->gameObject().position().y, 2, 0.05f);
    // At (20, 10) the fish is inside the arena but beyond the furthest centre the camera may take,
    // about (12.61, 6.5). The camera must come to rest at that limit with the fish off centre.
    fish->SetPosition(Vector3(20, 10, 0));  // the fish at the corner
    for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60);
    EXPECT_NEAR(camera->gameObject().position().x, 21.5f - 5 * 16.0f / 9.0f, 0.05f);
    EXPECT_NEAR(camera->gameObject().position().y, 6.5f, 0.05f);
}

TEST_F(PlayerControlTest, SizeZoomKeepsTheViewBelowTheStartScaleAndCapsIt) {
    // The session is one shared object and this is a reference into it, so the values are written
    // for real. Each zoom test sets all three itself and does not rely on what another test left
    // behind.
    FirebaseConfig& remote = GameSession::Instance().FirebaseRemoteConfig;
    remote.camera_zoom_multiplier = 1;
    remote.start_camera_zoom_scale = 1.1f;
    remote.max_camera_zoom = 1.6f;
    struct Case {
        float scale, factor;
        const char* logged;
    };
    // The factor is 1 plus the part of the scale above the start, capped at the maximum. A scale
    // of 1.4 gives 1 + (1.4 - 1.1) = 1.3, while 3.0 would give 2.9 and is cut to 1.6. Up to and
    // including 1.1 the view is unchanged.
    const Case cases[] = {{1.0f, 1, "1"},      {1.09f, 1, "1"},     {1.1f, 1, "1"},
                          {1.4f, 1.3f, "1.3"}, {1.6f, 1.5f, "1.5"}, {3.0f, 1.6f, "1.6"}};
    for (const Case& c : cases) {
        EXPECT_NEAR(CameraController::SizeZoomFactor(c.scale, 1, 1.1f, 1.6f), c.factor, 1e-5f) << c.scale;
        CameraController* cam = Controller();
        // The capture has to exist before the zoom call, because the line it looks for is written
        // during that call.
        LogCapture log;
        cam->UpdateCameraOrthoSize(c.scale);
        EXPECT_TRUE(log.Contains(std::string("Update Camera ortho 1 1.1 1.6 ") + c.logged)) << c.scale;
        // 330 frames are 5.5 s, half a second more than the tween needs, so the size is read at
        // rest.
        for (int i = 0; i < 330; ++i) engine.Frame(1.0 / 60);  // the 5 s tween
        EXPECT_NEAR(camera->orthographicSize, 5 * c.factor, 1e-3f) << c.scale;
        engine.Destroy(cam);
        // The frame lets the destruction take effect before the size is put back to 5. In the
        // other order a controller still alive in that frame could write its own size over it, and
        // the next row counts from 5.
        engine.Frame(1.0 / 60);
        camera->orthographicSize = 5;
    }
}

TEST_F(PlayerControlTest, GrowthAndSizeZoomMultiplyAndThePunchComesBack) {
    FirebaseConfig& remote = GameSession::Instance().FirebaseRemoteConfig;
    remote.camera_zoom_multiplier = 1;
    remote.start_camera_zoom_scale = 1.1f;
    remote.max_camera_zoom = 1.6f;
    CameraController* cam = Controller();
    cam->UpdateCameraOrthoSize(1.4f);  // x1.3 over 5 s
    // After 1 s the first zoom has 4 s left, so the second one starts in the middle of it. If
    // either tween wrote the whole size by itself, one of the two factors would be lost.
    engine.Frame(1.0);
    cam->SetZoom(1);                   // x1.25 over 0.5 s, while the other runs
    for (int i = 0; i < 300; ++i) engine.Frame(1.0 / 60);
    // 6 s have passed, so both zooms are over: 5 x 1.3 x 1.25 = 8.125.
    EXPECT_NEAR(camera->orthographicSize, 5 * 1.3f * 1.25f, 1e-3f);
    // The death punch: in to 0.7 of the size in a quarter of its time, then back.
    float size = camera->orthographicSize;
    cam->ZoomCamera(2, 0.7f);
    // 30 frames are 0.5 s, a quarter of the 2 s asked for, so this is the deepest point: 8.125 x
    // 0.7 = 5.69.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    EXPECT_NEAR(camera->orthographicSize, size * 0.7f, 1e-2f);
    // The way back takes the remaining 1.5 s, or 90 frames, and ten more leave room for rounding.
    // The size must return to what both zooms had made, not to the base of 5.
    for (int i = 0; i < 100; ++i) engine.Frame(1.0 / 60);
    EXPECT_NEAR(camera->orthographicSize, size, 1e-3f);
}

TEST_F(PlayerControlTest, APortraitWindowSeesSidewaysAsFarAsLandscapeSeesUpAndNothingShowsOutside) {
    FirebaseConfig& remote = GameSession::Instance().FirebaseRemoteConfig;
    remote.camera_zoom_multiplier = 1;
    remote.start_camera_zoom_scale = 1.1f;
    remote.max_camera_zoom = 1.6f;
    // Markers at +-21.5 and +-11.5, a base size of 5.
    struct Case {
        const char* what;
        float aspect;
        float killScale;   // the size zoom after a kill (1: none)
        float growth;      // the growth zoom's CurScale - 1 (0: none)
        float halfWidth, halfHeight;
    };
    // In portrait the size is divided by the aspect: 5 / (9/16) = 8.89 half height, and 8.89 x
    // 9/16 = 5 half width. That is the landscape view with its sides exchanged.
    const float wide = 16.0f / 9.0f, tall = 9.0f / 16.0f;
    // A kill scale of 1.3 gives the factor 1.2, so portrait grows to 6 by 10.67 and still fits. A
    // scale of 3 gives 1.6 and would need a half height of 14.2, so it stops at 11.5. The widest
    // row reaches 11.5 x 16/9 = 20.4, still under 21.5, so in all the capped rows it is the height
    // that sets the limit.
    const Case cases[] = {
        {"landscape, as before", wide, 1, 0, 5 * wide, 5},
        {"square", 1, 1, 0, 5, 5},
        {"portrait: landscape turned on its side", tall, 1, 0, 5, 5 * wide},
        {"portrait zoomed out", tall, 1.3f, 0, 5 * 1.2f, 5 * wide * 1.2f},
        // Zoomed out past the arena: the view stops at the arena's height.
        {"portrait zoomed out past the arena", tall, 3, 0, 11.5f * tall, 11.5f},
        {"landscape zoomed out past the arena", wide, 3, 2, 11.5f * wide, 11.5f},
        {"a very tall window", 0.25f, 1, 0, 11.5f * 0.25f, 11.5f},
    };
    for (const Case& c : cases) {
        camera->SetAspect(c.aspect);
        // The size goes back to 5 before the new controller is added, so every row starts from the
        // same base.
        camera->orthographicSize = 5;
        CameraController* cam = Controller();
        if (c.killScale > 1) cam->UpdateCameraOrthoSize(c.killScale);
        if (c.growth > 0) cam->SetZoom(c.growth);
        for (int i = 0; i < 330; ++i) engine.Frame(1.0 / 60);
        // Into each corner: the view stays inside the markers.
        for (Vector2 corner : {Vector2{100, 100}, Vector2{-100, -100}, Vector2{100, -100}}) {
            // Far outside the arena on both axes, so each corner pushes the camera to its limit.
            // Where the half height is already 11.5, the centre's y has no room left and must stay
            // at 0.
            cam->UpdatePos(Vector3(corner.x, corner.y, 0), true);
            // The bound is read after the move because its centre is part of the check: centre
            // plus half view may touch a marker but not pass it.
            CameraController::Bound b = cam->CameraBound();
            EXPECT_NEAR(b.halfWidth, c.halfWidth, 1e-3f) << c.what;
            EXPECT_NEAR(b.halfHeight, c.halfHeight, 1e-3f) << c.what;
            EXPECT_LE(std::fabs(b.center.x) + b.halfWidth, 21.5f + 1e-3f) << c.what;
            EXPECT_LE(std::fabs(b.center.y) + b.halfHeight, 11.5f + 1e-3f) << c.what;
        }
        engine.Destroy(cam);
        engine.Frame(1.0 / 60);
    }
    // Turning the window turns the view at the next frame.
    camera->SetAspect(wide);
    camera->orthographicSize = 5;
    CameraController* cam = Controller();
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-4f);
    // Nothing but the aspect changes here. No zoom call follows, so the controller has to notice
    // the new shape by itself during the next frame.
    camera->SetAspect(tall);
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(cam->CameraBound().halfWidth, 5, 1e-3f);
    EXPECT_FLOAT_EQ(CameraController::OrientationFactor(wide), 1);
    // An aspect of 0 must give a plain 1, since dividing by it would blow the size up to infinity.
    EXPECT_FLOAT_EQ(CameraController::OrientationFactor(0), 1) << "no aspect yet";
}

TEST_F(PlayerControlTest, TheFirstMatchStartsAtTheOriginLaterOnesAnywhere) {
    CameraController* cam = Controller();
    // The tutorial flag lives in the shared session, so the test sets it for both halves and does
    // not trust its present value.
    GameSession::Instance().AssumeTutorialFinished(false);
    EXPECT_EQ(cam->RandomPos(), Vector2(0, 0));
    EXPECT_NEAR(camera->gameObject().position().x, 0, 1e-5f) << "the camera jumps to it";
    GameSession::Instance().AssumeTutorialFinished(true);
    int away = 0;
    for (int i = 0; i < 8; ++i) {
        Vector2 p = cam->RandomPos();
        // The point has to lie within the arena itself, at 20.5 and 10.5, and not merely within
        // the markers one unit further out.
        EXPECT_GE(p.x, -20.5f);
        EXPECT_LE(p.x, 20.5f);
        EXPECT_GE(p.y, -10.5f);
        EXPECT_LE(p.y, 10.5f);
        // Adds 1 when the point is more than 0.1 from the origin, as the limit is compared with
        // the squared length.
        away += p.SqrMagnitude() > 0.01f;
    }
    // One draw in eight may land on the origin by chance, so that a fair random result does not
    // fail the test.
    EXPECT_GE(away, 7);
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

// Runs the scripted tutorial scenes with the match controller in its tutorial state. The pools are
// made in the constructor, before any test spawns a piece.
class TutorialSceneryTest : public MatchTest {
protected:
    TutorialSceneryTest() {
        env = MakeArena(-20, 20, -10, 10, {0, 0});
        gm = MakeController(GameState::Tututorial);
        MakePools();
    }
    EnvironmentManager* env = nullptr;
    GamePlayManager* gm = nullptr;
};

TEST_F(TutorialSceneryTest, TheIntroSpillsThreeDriftingPiecesThatVanishUneaten) {
    GameObject* holder = engine.CreateObject("world");
    auto* events = holder->AddComponent<TutorialEventHolder>();
    // The holder is both the owner of the events and the place in the world, so the pieces appear
    // beneath it and can be counted as its children.
    events->worldLocationHolder = holder;
    PlayerController* second = MakePlayer({2, 1}, Base(3));
    events->fishBody2 = second->fishRenderer;
    // 0.6 s shared by three pieces puts them at 0, 0.2 and 0.4 s, the first one during this very
    // call.
    events->SpawnTeeth(0.6f);
    std::vector<SushiCollect*> pieces;
    // Clears and refills the list each time, so after a count the loop below walks exactly the
    // pieces that were just counted.
    auto count = [&] {
        pieces.clear();
        holder->GetComponentsInChildren(pieces, false);
        return pieces.size();
    };
    EXPECT_EQ(count(), 1u) << "one piece at once";
    // 42 frames are 0.7 s: past the third piece at 0.4 s, yet before any of them has vanished.
    for (int i = 0; i < 42; ++i) engine.Frame(1.0 / 60);
    ASSERT_EQ(count(), 3u) << "one every spawnTime / 3";
    for (SushiCollect* p : pieces) EXPECT_TRUE(p->isDrifting());
    // Brings the total to 1.7 s, just past the 1.5 s by which all pieces must be gone.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(count(), 0u) << "all gone 1.5 s after the start";
    EXPECT_EQ(second->Data.Point, 0) << "nobody ate them";
}

TEST_F(TutorialSceneryTest, TheSecondFishTakesTheStateItIsGiven) {
    GameObject* holder = engine.CreateObject("world");
    auto* events = holder->AddComponent<TutorialEventHolder>();
    LogCapture log;
    // Called before fishBody2 is set, this must neither crash nor write the log line. The log is
    // the witness here, as there is no fish whose state could be read.
    events->SetFish2State(FishState::Rush);  // no second fish: nothing
    EXPECT_FALSE(log.Contains("Set Fish 2 state Rush"));
    PlayerController* second = MakePlayer({2, 1}, Base(3));
    events->fishBody2 = second->fishRenderer;
    // The same call again with the second fish in place, so the difference can come from fishBody2
    // alone.
    events->SetFish2State(FishState::Rush);
    EXPECT_TRUE(log.Contains("Set Fish 2 state Rush"));
    EXPECT_EQ(second->fishRenderer->fishState(), FishState::Rush);
}

}  // namespace
}  // namespace reef::test
