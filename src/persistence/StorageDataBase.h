// The base of records stored whole as one JSON text under one preference key. Stored
// records always go straight to the platform store, also in a web build.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace reef {

class StorageDataBase {
public:
    static constexpr const char* saveName = "StorageData";

    virtual ~StorageDataBase() = default;

    // This record as one JSON object, every field in declaration order.
    virtual std::string ToJSonString() const = 0;
    // Overwrites the fields named in the JSON object; a missing member keeps the value
    // the field had. False (fields untouched) when the text is not a JSON object.
    virtual bool ReadJSonString(std::string_view json) = 0;

    template <typename T>
    static std::unique_ptr<T> FromJSonString(std::string_view json) {
        auto record = std::make_unique<T>();
        if (!record->ReadJSonString(json)) return nullptr;
        return record;
    }

    // Sets the preference; does not flush.
    void SaveData(const std::string& name) const;
    void SaveData() const { SaveData(saveName); }

    // The record stored under `name`; none when the key is missing or the text is not a
    // record (logged).
    template <typename T>
    static std::unique_ptr<T> LoadData(const std::string& name) {
        std::string text;
        if (!ReadStored(name, text)) return nullptr;
        auto record = FromJSonString<T>(text);
        if (!record) ReportUnreadable(name);
        return record;
    }
    template <typename T>
    static std::unique_ptr<T> LoadData() { return LoadData<T>(saveName); }

private:
    static bool ReadStored(const std::string& name, std::string& text);
    static void ReportUnreadable(const std::string& name);
};

}  // namespace reef
