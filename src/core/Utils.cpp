/*
 * Turns directions into headings and seconds into clock text, and edits object trees in place. The
 * tree helpers recurse through the children, and a null object is simply ignored. The
 * sorting-layer hook is the one piece of shared state: it lives for the whole run, and layer
 * changes call it only once it has been installed.
 */
#include "core/Utils.h"

#include <cmath>

#include "core/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace reef {

namespace {
Utils::SortingLayerHook& Hook() {
    static Utils::SortingLayerHook hook;
    return hook;
}

void Pad2(std::string& out, long long value, bool pad) {
    if (pad) out += '0';
    out += std::to_string(value);
}

void SetLayerTree(GameObject& object, int layer, const std::string& name, bool alls) {
    object.layer = layer;
    if (alls && Hook()) Hook()(object, name);
    for (size_t i = 0; i < object.childCount(); ++i) SetLayerTree(*object.GetChild(i), layer, name, alls);
}
}  // namespace

// Atan2 gets x first, so a grows clockwise from +y and the branches turn that round. For (1, 0) a
// is 90 and the result 270; for (-1, 0) a is -90 and the result 90.
float Utils::ToAngle(Vector2 v) {
    float a = math::Atan2(v.x, v.y) * kRad2Deg;
    if (a < 0) return -a;
    if (a < 360) return 360 - a;
    return a;
}

// 3725 seconds give 01:02:05: 1 hour, then a rest of 125 for 2 minutes and 5 seconds, each part
// padded below ten.
std::string Utils::CalTime(float timeInSecond) {
    // A clock that has run out below zero reads 00:00, not a broken text.
    long long s = timeInSecond > 0 ? static_cast<long long>(timeInSecond) : 0;
    std::string out;
    if (s >= 3600) {
        Pad2(out, s / 3600, s <= 35999);
        out += ':';
    }
    long long rest = s % 3600;
    Pad2(out, rest / 60, rest < 600);
    out += ':';
    Pad2(out, s % 60, s % 60 <= 9);
    return out;
}

void Utils::ResetTransform(GameObject* t) {
    if (!t) return;
    t->localPosition = Vector3::Zero();
    t->localScale = Vector3::One();
    t->localEulerAngles = Vector3::Zero();
}

void Utils::CloneTransform(GameObject* target, const GameObject* source) {
    if (!target || !source) return;
    target->localPosition = source->localPosition;
    target->localScale = source->localScale;
    target->localEulerAngles = source->localEulerAngles;
}

// Appends to out without clearing it; t itself is not added.
void Utils::GetAllChilds(GameObject* t, std::vector<GameObject*>& out) {
    if (!t) return;
    for (size_t i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i);
        out.push_back(child);
        GetAllChilds(child, out);
    }
}

std::vector<GameObject*> Utils::GetAllChilds(GameObject* t) {
    std::vector<GameObject*> out;
    GetAllChilds(t, out);
    return out;
}

void Utils::SetLayerAllChild(GameObject* object, std::string_view layerName, bool alls) {
    if (!object) return;
    int layer = Layers::NameToLayer(layerName);
    // Checked before the walk, so an unknown name leaves the whole tree unchanged.
    if (layer < 0) {
        Log::Error("Layer \"" + std::string(layerName) + "\" is not defined");
        return;
    }
    SetLayerTree(*object, layer, std::string(layerName), alls);
}

void Utils::SetSortingLayerHook(SortingLayerHook hook) { Hook() = std::move(hook); }

}  // namespace reef
