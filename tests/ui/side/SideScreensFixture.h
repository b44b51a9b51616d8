// The screens around the match opened the way the game opens them: by index through
// the screen manager, on an engine with the delivered tables, a user record in an
// in-memory store, and a device whose reachability and safe area a test sets.
#pragma once

#include <gtest/gtest.h>

#include "data/GameConfigManager.h"
#include "gui/GUIManager.h"
#include "gui/GUIScreenRegistry.h"
#include "match/MatchTemplates.h"
#include "persistence/UserDataService.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/core/GameObject.h"
#include "platform/system/Device.h"
#include "platform/system/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/kit/SideScreens.h"

namespace reef::test {

// Each getter reads a public field or a constant at call time, so a test can change the network,
// screen or safe area mid-run and the next query returns the new value. Changing screen leaves
// safe as it was; set both to keep them consistent.
class SideDevice final : public DeviceInfo {
public:
    bool online = true;
    Vector2Int screen{1920, 1080};
    Rect safe{0, 0, 1920, 1080};
    Vector2Int screenSize() const override { return screen; }
    Rect safeArea() const override { return safe; }
    float dpi() const override { return 96; }
    NetworkReachability internetReachability() const override {
        return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }
    std::string deviceUniqueIdentifier() const override { return id; }
    std::string graphicsDeviceName() const override { return "test"; }
    std::string id = "AB-CD-12-ef";
};

class SideScreensTest : public UiTest {
protected:
    // The store and device become current before the user record is loaded and the GUI manager is
    // created, so lookups through Current() during those steps find this fixture's objects.
    SideScreensTest() {
        previousStore_ = PreferenceStore::Current();
        PreferenceStore::SetCurrent(&store);
        previousDevice_ = DeviceInfo::Current();
        DeviceInfo::SetCurrent(&device);
        GraphicsDevice::SetCurrent(&graphics);
        GameConfigManager::Instance();
        MatchTemplates::Register(engine_.templates());
        users = engine_.CreateObject("users")->AddComponent<UserDataService>();
        users->LoadRecord();
        RegisterSideScreens(engine_);
        gui = CreateGUIManager(engine_);
    }
    // This body runs before the members are destroyed, so the globals stop pointing at store,
    // device and graphics while those still exist. The graphics device is cleared to null, not
    // restored like the other two.
    ~SideScreensTest() override {
        GraphicsDevice::SetCurrent(nullptr);
        DeviceInfo::SetCurrent(previousDevice_);
        PreferenceStore::SetCurrent(previousStore_);
    }

    template <typename T>
    T* Open(int index, const GUIArgs& args = {}) {
        gui->ShowGUI(index, args);
        Frame();
        return gui->GetGUI<T>(index);
    }
    // Game seconds at 1/60 s a frame.
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame: 0.01 s gives 0.6 + 0.5 = 1.1, so one frame,
        // while 0.008 s gives 0.98 and runs none.
        int n = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < n; ++i) Frame();
    }
    static void Press(ui::Button* b) {
        // A fatal assertion returns from Press only; the calling test carries on after a null
        // button.
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
    }

    MemoryPreferenceStore store;
    SideDevice device;
    NullGraphicsDevice graphics;
    // Set in the constructor and not deleted here.
    UserDataService* users = nullptr;
    GUIManager* gui = nullptr;

private:
    PreferenceStore* previousStore_ = nullptr;
    DeviceInfo* previousDevice_ = nullptr;
};

}  // namespace reef::test
