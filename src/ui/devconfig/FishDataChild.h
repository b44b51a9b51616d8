// One fish row of the developer screen: the fish's id (read only), asset id, speed,
// rush speed and energy, edited in place in the live fish table.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace reef {

struct FishData;
namespace ui {
class InputField;
}

class FishDataChild : public Component {
public:
    ui::InputField* idInput = nullptr;
    ui::InputField* assetIdInput = nullptr;
    ui::InputField* speedInput = nullptr;
    ui::InputField* rushInput = nullptr;
    ui::InputField* energyInput = nullptr;
    FishData* data = nullptr;

    void Init(FishData& fishData);
    // The row's values as a new record (the id is the table's own), or none with the
    // name of the field that is not a number in `badField`.
    std::optional<FishData> Read(std::string* badField) const;
    // Writes the row into its record; false (nothing written) when a field is not a number.
    bool Save();
};

}  // namespace reef
