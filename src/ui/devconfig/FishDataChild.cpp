/*
 * Fills a row of input fields from one fish record and parses them back: Init keeps a pointer to
 * the caller's record, Read builds a checked copy from it, and Save writes that copy over the
 * record, which therefore must stay at its address.
 */
#include "ui/devconfig/FishDataChild.h"

#include "data/FishData.h"
#include "platform/ui/InputField.h"
#include "ui/devconfig/DevNumbers.h"

namespace reef {

void FishDataChild::Init(FishData& fishData) {
    data = &fishData;
    if (idInput) idInput->SetText(fishData.Id);
    if (assetIdInput) assetIdInput->SetText(fishData.AssetId);
    if (speedInput) speedInput->SetText(devnumbers::Format(fishData.MoveSpeed));
    if (rushInput) rushInput->SetText(devnumbers::Format(fishData.RushSpeed));
    if (energyInput) energyInput->SetText(std::to_string(fishData.MaxEnergy));
}

std::optional<FishData> FishDataChild::Read(std::string* badField) const {
    if (!data) return std::nullopt;
    // Starting from the live record keeps its Id, and the value of any input that is not wired.
    FishData out = *data;
    auto bad = [&](const char* field) {
        // Gives, for example, "7 speed" for the fish with Id "7".
        if (badField) *badField = data->Id + " " + field;
        return std::nullopt;
    };
    if (assetIdInput) out.AssetId = devnumbers::Trim(assetIdInput->text());
    if (speedInput) {
        auto v = devnumbers::ParseDecimal(speedInput->text());
        if (!v) return bad("speed");
        out.MoveSpeed = *v;
    }
    if (rushInput) {
        auto v = devnumbers::ParseDecimal(rushInput->text());
        if (!v) return bad("rush");
        out.RushSpeed = *v;
    }
    if (energyInput) {
        auto v = devnumbers::ParseWhole(energyInput->text());
        if (!v) return bad("energy");
        out.MaxEnergy = *v;
    }
    return out;
}

bool FishDataChild::Save() {
    std::optional<FishData> row = Read(nullptr);
    if (!row) return false;
    *data = *row;
    return true;
}

}  // namespace reef
