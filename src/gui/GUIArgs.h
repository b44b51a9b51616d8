// The argument array a screen is shown or hidden with. By convention the first element
// is the view's own parameter record (its nested Data type); animators read booleans.
#pragma once

#include <any>
#include <vector>

namespace reef {

using GUIArgs = std::vector<std::any>;

// The element at `index` as a T, or nullptr when it is missing or of another type.
template <typename T>
const T* GUIArg(const GUIArgs& args, size_t index) {
    return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

}  // namespace reef
