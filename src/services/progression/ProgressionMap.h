// The progression ladder: ordered steps, then loop steps repeated cyclically.
// Read from the content text "configs/progressionmap"; a built-in ladder stands in
// when that text is missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/progression/ProgressUnlockItem.h"

namespace reef {

struct ProgressionMap {
    std::vector<ProgressUnlockItem> ListProgressUnlockInOrder;
    int FragmentRequirePlusForCollected = 0;
    std::vector<ProgressUnlockItem> ListProgressLoop;

    // None (with `error`) when the text is not a ladder.
    static std::optional<ProgressionMap> Parse(std::string_view json, std::string* error = nullptr);
    static ProgressionMap BuiltIn();

    // Step `index`: the ordered list first, then the loop list cyclically; none past the
    // ordered list when the loop list is empty.
    const ProgressUnlockItem* Step(int index) const;
};

}  // namespace reef
