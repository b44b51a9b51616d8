// Which handler fills each screen slot. Screen code registers a factory for its slot
// (making its concrete handler and pointing it at its template); a slot nobody
// registered still gets a plain handler for the view's template, so every index keeps
// its number. CreateGUIManager builds the manager with all its slots in order.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "gui/GUIName.h"

namespace reef {

class Engine;
class GameObject;
class GUIHandlerBase;
class GUIManager;

class GUIScreenRegistry {
public:
    using HandlerFactory = std::function<GUIHandlerBase*(GameObject& slotObject)>;

    static GUIScreenRegistry& Instance();

    void SetHandler(int index, HandlerFactory factory);
    const HandlerFactory* Find(int index) const;
    void Clear();

    // The handler class and view names of a slot ("LoadingHandler", "Loading").
    static const char* HandlerName(int index);
    static const char* ViewName(int index);

private:
    std::array<HandlerFactory, GUIName::kCount> factories_{};
};

// Makes the "GUIManager" object with all its handler slots (children named after
// the handler classes). Handlers without a factory get their view's name as template
// and on-top name. With a manager already there, returns that one.
GUIManager* CreateGUIManager(Engine& engine);

}  // namespace reef
