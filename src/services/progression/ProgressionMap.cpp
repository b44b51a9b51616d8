/*
 * Loads the progression ladder from JSON, or supplies a built-in one, and finds the step for a
 * given index. Parsing is all or nothing: the first bad entry rejects the whole text with a
 * reason, while absent lists are accepted as empty. Lookup walks the ordered list once and then
 * circles through the loop list without end.
 */
#include "services/progression/ProgressionMap.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace reef {

namespace {

using Json = nlohmann::json;

// Appends to `out` as it goes, so a failure can leave earlier entries there; Parse then drops the
// whole map. An absent or null list succeeds with nothing added.
bool ReadItems(const Json& root, const char* name, std::vector<ProgressUnlockItem>& out, std::string& error) {
    auto it = root.find(name);
    if (it == root.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string(name) + " is not a list";
        return false;
    }
    for (const auto& e : *it) {
        if (!e.is_object()) {
            error = std::string(name) + " holds an entry that is not an object";
            return false;
        }
        ProgressUnlockItem item;
        if (auto id = e.find("id"); id != e.end() && !id->is_null()) {
            if (!id->is_string()) {
                error = std::string(name) + " holds an id that is not a text";
                return false;
            }
            item.id = id->get<std::string>();
        }
        auto type = e.find("type");
        auto need = e.find("fragmentRequire");
        // The order of the tests matters: the iterator is checked before it is used, and the
        // number kind before get<int>(), which throws on a text. A value such as 1.0 is refused,
        // as JSON reads it as a float.
        if (type == e.end() || !type->is_number_integer() || type->get<int>() < ProgressUnlockItem::Fish ||
            type->get<int>() > ProgressUnlockItem::Map) {
            error = std::string(name) + " holds an entry without a type 0, 1 or 2";
            return false;
        }
        if (need == e.end() || !need->is_number_integer() || need->get<int>() < 0) {
            error = std::string(name) + " holds an entry without a fragmentRequire of 0 or more";
            return false;
        }
        item.type = type->get<int>();
        item.fragmentRequire = need->get<int>();
        out.push_back(std::move(item));
    }
    return true;
}

}  // namespace

std::optional<ProgressionMap> ProgressionMap::Parse(std::string_view json, std::string* error) {
    std::string why;
    Json root = ParseJson<Json>(json, &why);
    if (root.is_discarded()) {
        if (error) *error = why;
        return std::nullopt;
    }
    ProgressionMap map;
    if (!root.is_object()) {
        why = "not a JSON object";
    } else if (ReadItems(root, "ListProgressUnlockInOrder", map.ListProgressUnlockInOrder, why) &&
               ReadItems(root, "ListProgressLoop", map.ListProgressLoop, why)) {
        auto plus = root.find("FragmentRequirePlusForCollected");
        // Absent keeps the default of the map, but an explicit null is refused below, unlike a
        // null list.
        if (plus == root.end()) return map;
        if (plus->is_number_integer()) {
            map.FragmentRequirePlusForCollected = plus->get<int>();
            return map;
        }
        why = "FragmentRequirePlusForCollected is not a whole number";
    }
    if (error) *error = why;
    return std::nullopt;
}

// Needs no text and cannot fail. Entries with an empty id name only a kind, leaving the item to be
// picked later.
ProgressionMap ProgressionMap::BuiltIn() {
    using I = ProgressUnlockItem;
    ProgressionMap map;
    map.ListProgressUnlockInOrder = {
        {"nemo", I::Fish, 5}, {"piranha", I::Fish, 10}, {"", I::Blade, 10}, {"gold", I::Fish, 15},
        {"puffer", I::Fish, 20}, {"", I::Blade, 20},     {"", I::Fish, 20},   {"", I::Blade, 25},
        {"", I::Fish, 25},
    };
    map.ListProgressLoop = {{"", I::Fish, 25}, {"", I::Fish, 25}};
    map.FragmentRequirePlusForCollected = 5;
    return map;
}

const ProgressUnlockItem* ProgressionMap::Step(int index) const {
    // Tested before the cast: a negative index would turn into a huge size_t and land somewhere in
    // the loop list.
    if (index < 0) return nullptr;
    size_t i = static_cast<size_t>(index);
    if (i < ListProgressUnlockInOrder.size()) return &ListProgressUnlockInOrder[i];
    // Also keeps the remainder below from dividing by zero.
    if (ListProgressLoop.empty()) return nullptr;
    // With the built-in ladder of 9 steps and 2 loop entries, index 9 gives loop entry 0, 10 gives
    // 1 and 11 gives 0 again. The pointer refers into this map's list, so it must not outlive the
    // map or a change to that list.
    return &ListProgressLoop[(i - ListProgressUnlockInOrder.size()) % ListProgressLoop.size()];
}

}  // namespace reef
