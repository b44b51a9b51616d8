/*
 * Drives one screen from template to copy and back, with `status` deciding what each request may
 * do. Show spawns the copy through Init when there is none, then either finishes at once (None
 * mode) or starts RunGUIAnimation; Hide goes through that same routine, which may start DoDestroy
 * at its end. Status is set before the view or a routine is called, because GUIBase::Show and Hide
 * call back into this handler. The routines wait between frames, so after a wait they check that
 * the copy is still there. DestroyNotifier callbacks clear the state when the copy or the root is
 * destroyed from outside.
 */
#include "gui/GUIHandlerBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "core/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "gui/DestroyNotifier.h"
#include "gui/GUIAnimation.h"
#include "gui/GUIBase.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"

namespace reef {

namespace {
constexpr const char* kRootName = "GUIRoot";
// Paired with the view pointer these form the listener keys, so BindView can take one view's
// listeners off another handler by key.
constexpr int kViewSlotBeginShowing = 1, kViewSlotEndShowing = 2, kViewSlotBeginHidding = 3, kViewSlotEndHidding = 4;
}  // namespace

// The view may since have been bound to another handler; its back pointer is cleared just when it
// still points here.
GUIHandlerBase::~GUIHandlerBase() {
    if (gui && gui->handler == this) gui->handler = nullptr;
    // The notifiers outlive this handler only while their objects do.
    if (guiObject && copyNotifier_) copyNotifier_->onDestroyed = nullptr;
    if (rootGUI && rootNotifier_) rootNotifier_->onDestroyed = nullptr;
}

// Takes the dynamic type, so a subclass reports its own name: "reef::GUIHandlerBase" becomes
// "GUIHandlerBase". If demangling fails, the mangled name is used; the demangled buffer comes from
// malloc and must be freed.
std::string GUIHandlerBase::HandlerTypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// The handle alone is not enough, as it can be set after its routine has ended; the engine is
// asked whether it still runs.
bool GUIHandlerBase::isDestroyPending() const {
    return destroyingGUI_ && gameObject().engine().routines().IsRunning(destroyingGUI_);
}

// Writes on a change of state, so hiding a screen already reported as hidden adds no line. The new
// state is remembered even while the report is closed, and such a change is not written later.
void GUIHandlerBase::ReportShown(bool shown) {
    if (shown == reportedShown_) return;
    reportedShown_ = shown;
    RunReport& report = RunReport::Instance();
    if (!report.isOpen()) return;
    // Named after the manager's slot that holds this handler; a handler outside the
    // manager by its class.
    const char* slotName = nullptr;
    if (GUIManagerBase* manager = GUIManagerBase::Instance()) {
        // Stops at the first slot that yields a name. A handler in a slot beyond GUIName's indices
        // gets nullptr from NameOf and falls back to its class name.
        for (size_t i = 0; i < manager->listHandler.size() && !slotName; ++i)
            if (manager->listHandler[i] == this) slotName = GUIName::NameOf(static_cast<int>(i));
    }
    if (slotName) report.Write("screen", {{"name", slotName}, {"shown", shown}});
    else report.Write("screen", {{"name", HandlerTypeName()}, {"shown", shown}});
}

// Resets the handler after its copy is gone, without destroying anything itself. Status Invalid
// makes the next Show spawn a new copy, and stopping the three routines keeps them from resuming
// on the lost one.
void GUIHandlerBase::Forget() {
    ReportShown(false);
    guiObject = nullptr;
    gui = nullptr;
    guiCanvas = nullptr;
    status = GUIStatus::Invalid;
    if (showingGUI) StopCoroutine(showingGUI);
    if (hiddingGUI) StopCoroutine(hiddingGUI);
    if (destroyingGUI_) StopCoroutine(destroyingGUI_);
    showingGUI = hiddingGUI = destroyingGUI_ = {};
}

GameObject* GUIHandlerBase::InitExc() {
    Engine& engine = gameObject().engine();
    if (!rootGUI) {
        rootGUI = engine.FindObjectByName(kRootName, true);
        if (!rootGUI) {
            rootGUI = engine.CreateObject(kRootName);
            // The handlers live as long as the game, so the copies' root does too.
            engine.DontDestroyOnLoad(rootGUI);
        }
        if (!rootGUI->GetComponent<ui::RectTransform>()) rootGUI->AddComponent<ui::RectTransform>();
        // The root is found by name and so can be shared by several handlers; adding a separate
        // notifier here keeps one handler's callback from replacing another's.
        rootNotifier_ = rootGUI->AddComponent<DestroyNotifier>();
        rootNotifier_->onDestroyed = [this] {
            rootGUI = nullptr;
            Forget();
        };
    }
    // A copy left from a template without a view is replaced, not kept beside the new one.
    if (guiObject) {
        // guiObject is cleared and the callback detached before the destroy, so the end of the old
        // copy cannot make Forget wipe the state of its replacement.
        GameObject* stale = guiObject;
        guiObject = nullptr;
        if (copyNotifier_) copyNotifier_->onDestroyed = nullptr;
        engine.Destroy(stale);
    }
    GameObject* copy = nullptr;
    // Marks where the new copy's children of the root begin. With 3 children before and 5 after a
    // failure, the cleanup removes index 4, then 3, and stops at 3; the loop relies on the count
    // falling with each DestroyImmediate.
    size_t before = rootGUI->childCount();
    try {
        copy = engine.Instantiate(guiTemplate.name, rootGUI, false);
    } catch (const std::exception& e) {
        Log::Error(std::string("Error:") + e.what());
        copy = nullptr;
        // Drop the half-built copy the failed template left behind.
        while (rootGUI->childCount() > before) engine.DestroyImmediate(rootGUI->GetChild(rootGUI->childCount() - 1));
    }
    guiObject = copy;
    if (!copy) return nullptr;
    copyNotifier_ = copy->AddComponent<DestroyNotifier>();
    // Reacts to the loss of the current copy alone. DoDestroy clears guiObject before destroying,
    // so a planned destroy does not pass this test.
    copyNotifier_->onDestroyed = [this, copy] {
        if (guiObject == copy) Forget();
    };
    gui = copy->GetComponentInChildren<GUIBase>(true);
    if (gui) BindView();
    guiCanvas = copy->GetComponentInChildren<ui::Canvas>(true);
    if (guiCanvas) {
        guiCanvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
        guiCanvas->worldCamera = guiCamera;
    }
    return copy;
}

// Makes this handler the view's owner, taking it from a previous one if needed. The four events
// are emptied first, so the view is not called twice after a second bind; listeners added from
// elsewhere are dropped too and have to be added again.
void GUIHandlerBase::BindView() {
    if (gui->handler && gui->handler != this) {
        GUIHandlerBase* old = gui->handler;
        old->onBeginShowing.RemoveListener(ListenerKey{gui, kViewSlotBeginShowing});
        old->onEndShowing.RemoveListener(ListenerKey{gui, kViewSlotEndShowing});
        old->onBeginHidding.RemoveListener(ListenerKey{gui, kViewSlotBeginHidding});
        old->onEndHidding.RemoveListener(ListenerKey{gui, kViewSlotEndHidding});
    }
    onBeginShowing.RemoveAllListeners();
    onEndShowing.RemoveAllListeners();
    onBeginHidding.RemoveAllListeners();
    onEndHidding.RemoveAllListeners();
    gui->handler = this;
    GUIBase* view = gui;
    onBeginShowing.AddListener([view] { view->OnBeginShowing(); }, {view, kViewSlotBeginShowing});
    onEndShowing.AddListener([view] { view->OnEndShowing(); }, {view, kViewSlotEndShowing});
    onBeginHidding.AddListener([view] { view->OnBeginHidding(); }, {view, kViewSlotBeginHidding});
    onEndHidding.AddListener([view] { view->OnEndHidding(); }, {view, kViewSlotEndHidding});
}

// Must run after the copy is activated, since animations that are not active and enabled are
// skipped.
void GUIHandlerBase::PlayAutoAnimations() {
    if (!guiObject) return;
    std::vector<GUIAnimation*> anims;
    guiObject->GetComponentsInChildren(anims, false);
    for (GUIAnimation* a : anims)
        if (a->autoPlay && a->isActiveAndEnabled()) a->PlayGUIAnimation();
}

// Binding again on enable takes the view back if another handler has bound it in the meantime.
void GUIHandlerBase::OnEnable() {
    if (gui) BindView();
}

// Stores the poses of the canvas's direct children by child index, as the base for the scripted
// motion. They are taken right after spawning, before a transition has moved anything. Without a
// canvas the lists stay empty and no scripted motion plays.
void GUIHandlerBase::RecordRestPose() {
    oPosition.clear();
    oEulerAngles.clear();
    oScale.clear();
    if (!guiCanvas) return;
    GameObject& c = guiCanvas->gameObject();
    for (size_t i = 0; i < c.childCount(); ++i) {
        GameObject* child = c.GetChild(i);
        oPosition.push_back(child->localPosition);
        oEulerAngles.push_back(child->localEulerAngles);
        oScale.push_back(child->localScale);
    }
}

// True means that no exception came through, not that there is a copy: when InitExc returns
// nullptr the status stays Invalid, and Show then answers false. A copy without a view gets Ready
// but is spawned anew by the next Init, as the early return also asks for `gui`.
bool GUIHandlerBase::Init() {
    if (status > GUIStatus::Invalid && gui) return true;
    status = GUIStatus::Invalid;
    try {
        GameObject* copy = InitExc();
        if (copy) {
            status = GUIStatus::Ready;
            RecordRestPose();
            if (guiAnimType == GUIAnimationType::AnimationClip && gui && gui->animController) {
                // RunGUIAnimation looks the clips up by these same names, so both places must
                // change together.
                if (showAnimClip) gui->animController->AddClip(showAnimClip, "showAnimClip");
                if (hideAnimClip) gui->animController->AddClip(hideAnimClip, "hideAnimClip");
            }
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error("Init GUI panel - Init " + HandlerTypeName() + "Exception - " + e.what());
        return false;
    }
}

// Returns true once the show has started, not when it has finished. A call during Showing or
// Showed changes nothing and drops its parameter, which also ends the call that GUIBase::Show
// makes back into here.
bool GUIHandlerBase::Show(const GUIArgs& parameter) {
    if (status == GUIStatus::Invalid || !gui) Init();
    switch (status) {
        case GUIStatus::Showing:
        case GUIStatus::Showed:
            return true;
        case GUIStatus::Hiding:
            // The reversal plays the show transition from its start rather than from where the
            // hide stood. The scripted motion is computed from the recorded rest poses, so a
            // broken-off hide leaves no offset behind.
            if (hiddingGUI) StopCoroutine(hiddingGUI);
            hiddingGUI = {};
            status = GUIStatus::Showing;
            ReportShown(true);
            showingGUI = StartCoroutine(RunGUIAnimation(true, showAnim, showCurve, parameter));
            return true;
        case GUIStatus::Ready:
        case GUIStatus::Hidden:
            // Shown again before a pending destroy ran: keep the copy the caller now sees.
            if (destroyingGUI_) {
                StopCoroutine(destroyingGUI_);
                destroyingGUI_ = {};
            }
            if (guiAnimType == GUIAnimationType::None) {
                // Set before gui->Show, whose base version calls this method again: with Showed
                // that call returns at once, with Ready or Hidden it would recurse.
                status = GUIStatus::Showed;
                ReportShown(true);
                if (guiObject) guiObject->SetActive(true);
                if (gui) gui->Show(parameter);
                onBeginShowing.Invoke();
                // autoPlay means "when the screen shows", in this mode too.
                PlayAutoAnimations();
                onEndShowing.Invoke();
                return true;
            }
            status = GUIStatus::Showing;
            ReportShown(true);
            showingGUI = StartCoroutine(RunGUIAnimation(true, showAnim, showCurve, parameter));
            return true;
        default:
            Log::Info("Invalid status!");
            return false;
    }
}

// Ready is accepted too, so a copy that was spawned but not yet shown can be put away. In None
// mode hiding still runs through the routine, which then has no transition to wait for.
void GUIHandlerBase::Hide(const GUIArgs& parameter) {
    if (!guiObject) return;
    switch (status) {
        case GUIStatus::Ready:
        case GUIStatus::Showed:
            status = GUIStatus::Hiding;
            ReportShown(false);
            hiddingGUI = StartCoroutine(RunGUIAnimation(false, hideAnim, hideCurve, parameter));
            break;
        case GUIStatus::Showing:
            // The show routine has to stop first, or two routines would move the same elements and
            // both set the status.
            if (showingGUI) StopCoroutine(showingGUI);
            showingGUI = {};
            status = GUIStatus::Hiding;
            ReportShown(false);
            hiddingGUI = StartCoroutine(RunGUIAnimation(false, hideAnim, hideCurve, parameter));
            break;
        case GUIStatus::Hiding:
        case GUIStatus::Hidden:
            break;
        default:
            Log::Info("Invalid status!");
            break;
    }
}

// The curve and the arguments are taken by value because the coroutine outlives the caller's
// references, such as the temporary default argument of ShowGUI.
Routine GUIHandlerBase::RunGUIAnimation(bool isShowing, GUIAnimShowHide guiAnim, AnimationCurve animCurve,
                                        GUIArgs parameter) {
    if (!guiObject) co_return;
    GameObject* copy = guiObject;
    if (isShowing) {
        copy->SetActive(true);
        if (gui) gui->Show(parameter);
        onBeginShowing.Invoke();
        PlayAutoAnimations();
    } else {
        onBeginHidding.Invoke();
    }
    // The view's Show or a listener may have turned the transition round already.
    if (guiObject != copy || status != (isShowing ? GUIStatus::Showing : GUIStatus::Hiding)) co_return;

    std::vector<GameObject*> elements;
    float duration = 0;
    if (guiAnim != GUIAnimShowHide::Direct) {
        if (animCurve.length() < 2) {
            Log::Warning("GUI transition of " + HandlerTypeName() + " has a curve with fewer than two keys");
            co_return;
        }
        // A curve with keys at 0 and 0.5 gives a motion of 0.5 seconds. Evaluate gets the time
        // since the start, counted from 0.
        duration = animCurve.lastTime() - animCurve.firstTime();
        if (guiCanvas) {
            GameObject& c = guiCanvas->gameObject();
            for (size_t i = 0; i < c.childCount(); ++i)
                if (c.GetChild(i)->GetComponent<ui::RectTransform>()) elements.push_back(c.GetChild(i));
        }
    }
    double startTime = Time::time();
    float elapsed = 0;

    if (guiAnimType == GUIAnimationType::Scripting) {
        // Poses cover every canvas child, elements just those with a RectTransform. With 3
        // children of which one lacks it, 3 poses meet 2 elements, the indices would not line up,
        // and the motion is skipped.
        bool posesMatch = oPosition.size() == elements.size() && !elements.empty();
        if (guiAnim != GUIAnimShowHide::Direct && posesMatch) {
            Vector2 screen = ui::UiSystem::Of(gameObject().engine()).screenSize();
            // The curve value is an offset factor for moves and turns, where 0 is the rest pose,
            // but a scale factor for Zoom, where 1 is. On a screen 1080 wide, v = 0.5 moves an
            // element 540 to the side, turns it by 45 degrees or halves its scale.
            auto apply = [&](float v) {
                for (size_t i = 0; i < elements.size(); ++i) {
                    GameObject* e = elements[i];
                    switch (guiAnim) {
                        case GUIAnimShowHide::MoveHorizontal: e->localPosition = oPosition[i] + Vector3(screen.x, 0, 0) * v; break;
                        case GUIAnimShowHide::MoveVertical: e->localPosition = oPosition[i] + Vector3(0, screen.y, 0) * v; break;
                        case GUIAnimShowHide::RotateX: e->localEulerAngles = oEulerAngles[i] + Vector3(90, 0, 0) * v; break;
                        case GUIAnimShowHide::RotateY: e->localEulerAngles = oEulerAngles[i] + Vector3(0, 90, 0) * v; break;
                        case GUIAnimShowHide::RotateZ: e->localEulerAngles = oEulerAngles[i] + Vector3(0, 0, 90) * v; break;
                        case GUIAnimShowHide::Zoom: e->localScale = oScale[i] * v; break;
                        case GUIAnimShowHide::Direct: break;
                    }
                }
            };
            while (elapsed < duration) {
                apply(animCurve.Evaluate(elapsed));
                co_await Seconds(0.02f);
                if (guiObject != copy) co_return;
                // Measured from the clock instead of adding up the 0.02 steps, so slow frames make
                // the motion coarser, not longer.
                elapsed = static_cast<float>(Time::time() - startTime);
            }
            // The loop ends without evaluating the last key, so the exact rest pose is set here.
            // After a hide this readies the elements for the next show; no wait follows before the
            // copy is deactivated.
            for (size_t i = 0; i < elements.size(); ++i) {
                elements[i]->localPosition = oPosition[i];
                elements[i]->localEulerAngles = oEulerAngles[i];
                elements[i]->localScale = oScale[i];
            }
        }
    } else if (guiAnimType == GUIAnimationType::AnimationClip) {
        AnimationPlayer* player = gui ? gui->animController : nullptr;
        const char* clipName = isShowing ? "showAnimClip" : "hideAnimClip";
        ClipRef clip = player ? player->GetClip(clipName) : nullptr;
        // Without a player or a clip there is no wait and the transition ends at once.
        if (player && clip) {
            player->clip = clip;
            player->Play(clipName);
            co_await Seconds(clip->length());
            if (guiObject != copy) co_return;
        }
    }

    if (isShowing) {
        // Listeners still see Showing here, so IsShowed() is false for them; in None mode they see
        // Showed.
        onEndShowing.Invoke();
        status = GUIStatus::Showed;
        co_return;
    }
    onEndHidding.Invoke();
    std::vector<GUIAnimation*> anims;
    copy->GetComponentsInChildren(anims, true);
    for (GUIAnimation* a : anims) a->ForceEndAnim();
    // When the hide came from the manager, the view has not had its own Hide yet and gets it here.
    // GUIBase::Hide calls back into the handler, where status Hiding makes that call a no-op. A
    // view that hid itself has selfHide set and is not called twice.
    if (gui && !gui->selfHide) gui->Hide(parameter);
    copy->SetActive(false);
    status = GUIStatus::Hidden;
    // The handle is kept so that a Show within the delay can cancel the destroy.
    if (hideAction == GUIHideAction::Destroy) destroyingGUI_ = StartCoroutine(DoDestroy());
}

// The copy is read again after the wait, as it may have been destroyed from outside meanwhile.
// Status ends as Invalid, so the next Show spawns a fresh copy.
Routine GUIHandlerBase::DoDestroy() {
    if (!guiObject) co_return;
    co_await Seconds(0.2f);
    GameObject* copy = guiObject;
    if (!copy) co_return;
    // Forget first: the copy's notifier would otherwise stop this very routine.
    guiObject = nullptr;
    gui = nullptr;
    guiCanvas = nullptr;
    status = GUIStatus::Invalid;
    destroyingGUI_ = {};
    gameObject().engine().Destroy(copy);
}

}  // namespace reef
