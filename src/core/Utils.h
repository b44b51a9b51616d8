// Small helpers shared by the whole game: the heading convention of the match, the
// clock text, and object-tree helpers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace reef {

class GameObject;

class Utils {
public:
    // The angle of `v` in degrees counter-clockwise from +y, in (0, 360]: up 360,
    // left 90, down 180, right 270. Fish headings use this convention.
    static float ToAngle(Vector2 v);
    // "mm:ss", or "hh:mm:ss" from an hour on; the fraction of a second is dropped.
    static std::string CalTime(float timeInSecond);
    // Local position zero, local scale one, local rotation zero.
    static void ResetTransform(GameObject* t);
    // Copies local position, scale and rotation angles from source to target.
    static void CloneTransform(GameObject* target, const GameObject* source);
    // Every descendant, depth first: each child followed by all of its descendants.
    static std::vector<GameObject*> GetAllChilds(GameObject* t);
    static void GetAllChilds(GameObject* t, std::vector<GameObject*>& out);
    // Sets the named layer on the object and every descendant; with `alls` the
    // renderers' sorting layer too (through the sorting-layer hook).
    static void SetLayerAllChild(GameObject* object, std::string_view layerName, bool alls);

    // How the renderers of an object take a sorting-layer name; the render layer
    // installs it (sprite, particle and mesh renderers).
    using SortingLayerHook = std::function<void(GameObject&, const std::string&)>;
    static void SetSortingLayerHook(SortingLayerHook hook);
};

}  // namespace reef
