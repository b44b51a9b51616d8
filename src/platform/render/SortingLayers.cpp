/*
 * Keeps one process-wide list of layer names, where a name's position in the list is its draw
 * index. Names are found by a linear scan, and new ones go at the end, so indices already handed
 * out keep their meaning.
 */
#include "platform/render/SortingLayers.h"

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = {SortingLayers::kBackground, SortingLayers::kDefault,
                                              SortingLayers::kForeground, SortingLayers::kEffects,
                                              SortingLayers::kUI};
    return layers;
}
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    Log::Warning(text::Cat("Unknown sorting layer ", name, ", using Default"));
    // The position of Default in the initial list; Add only appends, so it stays there.
    return 1;
}

const std::string& SortingLayers::NameOf(int index) {
    const auto& layers = Layers();
    // An index outside the list, such as -1, falls back to Default too.
    if (index < 0 || index >= static_cast<int>(layers.size())) return layers[1];
    return layers[static_cast<size_t>(index)];
}

int SortingLayers::count() { return static_cast<int>(Layers().size()); }

int SortingLayers::Add(std::string_view name) {
    auto& layers = Layers();
    // A name already present keeps its index, so none is listed twice.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    layers.emplace_back(name);
    return static_cast<int>(layers.size() - 1);
}

const std::vector<std::string>& SortingLayers::names() { return Layers(); }

}  // namespace reef
