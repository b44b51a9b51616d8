/*
 * Turns JSON text into art entries kept in a map by key, and prepares their pixels and textures
 * ahead of drawing. A folder load passes each file to LoadText, which parses the entries and hands
 * them to Add, where a later key replaces an earlier one. Baking runs either in one go or in
 * slices: QueueBake arms the work and repeated BakeSome calls carry it out until one returns
 * false. The images themselves are cached inside the entries, so going over an entry twice costs
 * little.
 */
#include "platform/art/ArtLibrary.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/render/GraphicsDevice.h"
#include "platform/system/ContentPath.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
ArtLibrary* g_library = nullptr;
}

ArtLibrary* ArtLibrary::Current() { return g_library; }
void ArtLibrary::SetCurrent(ArtLibrary* library) { g_library = library; }
std::string ArtLibrary::DefaultFolder() { return ContentPath("art"); }

void ArtLibrary::Add(std::unique_ptr<ArtEntry> entry) {
    if (!entry) return;
    std::string key = entry->key;
    // Replacing a key destroys its former entry, so pointers that Find gave out for that key end
    // here.
    entries_[key] = std::move(entry);
}

int ArtLibrary::LoadText(const std::string& text, const std::string& origin) {
    std::string why;
    nlohmann::json j = ParseJson<nlohmann::json>(text, &why);
    if (j.is_discarded()) {
        Log::Error(text::Cat("Art file ", origin, " is not valid JSON: ", why));
        return 0;
    }
    int loaded = 0;
    if (j.is_object() && j.contains("entries") && j["entries"].is_array()) {
        for (const auto& e : j["entries"]) {
            // Each element is written back to text because Parse takes text. One that fails is
            // left out of the count: three elements with one lacking a key give 2.
            auto entry = ArtEntry::Parse(e.dump(), origin);
            if (entry) {
                Add(std::move(entry));
                ++loaded;
            }
        }
    } else if (auto entry = ArtEntry::Parse(text, origin)) {
        Add(std::move(entry));
        ++loaded;
    }
    return loaded;
}

int ArtLibrary::LoadDirectory(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Error(text::Cat("Art folder not found: ", folder));
        return 0;
    }
    // Subfolders too (content/art/fish/, blade/, shared/, ...), in the order of their
    // paths relative to the folder, so a later file's entry wins the same way every time.
    std::vector<fs::path> files;
    // The error_code overloads report failures without throwing; a failed increment ends the walk
    // with the files found so far.
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), folder, ec));
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const fs::path& p : files) {
        std::ifstream in(fs::path(folder) / p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        loaded += LoadText(ss.str(), p.generic_string());
    }
    return loaded;
}

const ArtEntry* ArtLibrary::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ArtLibrary::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : entries_) keys.push_back(k);
    // The map has no fixed order, so sorting is what makes the bake order repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void ArtLibrary::BakeAll() const {
    for (const auto& [k, e] : entries_) {
        // Without a device Texture() returns before it needs the pixels, so this call is what
        // makes them.
        e->baked();
        e->Texture();
    }
}

void ArtLibrary::QueueBake() {
    bakeQueued_ = true;
    bakeKeys_.clear();
    bakeNext_ = 0;
}

bool ArtLibrary::BakeSome(double budgetSeconds) {
    if (!bakeQueued_) return false;
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    // Time is checked only after a whole entry, so a large one can overrun the budget.
    do {
        // The keys are taken late, and again when the slices reach their end, so that
        // entries registered after the queue began (flags, stand-ins) are baked too.
        if (bakeNext_ >= bakeKeys_.size()) {
            const GraphicsDevice* device = GraphicsDevice::Current();
            std::vector<std::string> keys = Keys();
            bakeKeys_.clear();
            for (std::string& k : keys) {
                const ArtEntry* e = Find(k);
                // Reads the cache field directly, since calling baked() would do the work being
                // tested for. The serial is compared only when a device exists; without one
                // Texture() never records a serial and the queue would never empty.
                if (!e->baked_ || (device && e->textureDevice_ != device->serial())) bakeKeys_.push_back(std::move(k));
            }
            bakeNext_ = 0;
            if (bakeKeys_.empty()) {
                bakeQueued_ = false;
                return false;
            }
        }
        // The list holds keys, not pointers, so an entry replaced between slices is found afresh.
        if (const ArtEntry* e = Find(bakeKeys_[bakeNext_])) {
            e->baked();
            e->Texture();
        }
        ++bakeNext_;
    } while (std::chrono::duration<double>(clock::now() - start).count() < budgetSeconds);
    // Also reached when the last entry has just been baked and time ran out; the next call then
    // finds nothing left and returns false.
    return true;
}

}  // namespace reef
