/*
 * Scores the device against a reference machine. Initialize loads the stored penalty and the
 * reference configuration, describes the current device, and hands all of it to the free function
 * CalculateHardwareScore, whose result is kept in scores_. Later changes, such as a new frame-time
 * penalty, go through the member of the same name to bring the score up to date. Bad or absent
 * configuration values never stop this: the defaults stand in for them.
 */
#include "services/device/HardwareInfo.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "persistence/PlayerPrefsHelper.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/system/PreferenceStore.h"
#include "platform/system/Resources.h"
#include "services/device/HardwareScore.h"

namespace reef {

namespace {
const char* DeviceTypeName(DeviceType t) {
    switch (t) {
        case DeviceType::Handheld: return "Handheld";
        case DeviceType::Console: return "Console";
        case DeviceType::Desktop: return "Desktop";
        default: return "Unknown";
    }
}

// Finds the type by comparing with the names DeviceTypeName gives, so the two cannot drift apart.
// The match is case-sensitive, and `out` is left as it was when nothing matches.
bool DeviceTypeFrom(const std::string& name, DeviceType& out) {
    for (DeviceType t : {DeviceType::Unknown, DeviceType::Handheld, DeviceType::Console, DeviceType::Desktop})
        if (name == DeviceTypeName(t)) {
            out = t;
            return true;
        }
    return false;
}

// Reads one member into `out` when it has the right kind; logs and keeps `out` otherwise.
template <typename T>
void Read(const nlohmann::json& object, const char* key, T& out, const char* where) {
    // An absent member is not an error: `out` keeps its value and nothing is logged.
    auto it = object.find(key);
    if (it == object.end()) return;
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>(), ok = true;
    } else if constexpr (std::is_same_v<T, int>) {
        // Accepts -1 up to 16777216. A number written with a fraction, such as 8.0, is not an
        // integer to the JSON library and is refused.
        if (it->is_number_integer() && it->get<long long>() >= -1 && it->get<long long>() <= 1 << 24)
            out = it->get<int>(), ok = true;
    } else if constexpr (std::is_same_v<T, float>) {
        if (it->is_number()) {
            double v = it->get<double>();
            if (std::isfinite(v) && v >= 0 && v <= 1000) out = static_cast<float>(v), ok = true;
        }
    } else {
        // Every other T is treated as a string, of at most 64 bytes.
        if (it->is_string() && it->get<std::string>().size() <= 64) out = it->get<std::string>(), ok = true;
    }
    if (!ok) Log::Warning(text::Cat("[HardwareInfo] ", where, ".", key, " has a bad value; the default stays"));
}
}  // namespace

// Overwrites `r` and `w` member by member, so the values they come in with are the defaults. True
// means only that the text was a JSON object; a missing section or a bad member still gives true.
bool HardwareInfo::ParseReference(std::string_view text, SimpleHardwareInfo& r, HardwareComparisonWeights& w) {
    std::string error;
    nlohmann::json j = ParseJson<nlohmann::json>(text, &error);
    // Valid JSON of another kind, such as an array, ends here too; the parser's message is added
    // only if there is one.
    if (!j.is_object()) {
        Log::Error("[HardwareInfo] The reference configuration is not a JSON object" +
                   (error.empty() ? std::string() : ": " + error) + "; the defaults are used");
        return false;
    }
    if (auto it = j.find("reference"); it != j.end() && it->is_object()) {
        const nlohmann::json& o = *it;
        // Starting from the current name makes an absent deviceType resolve to the type already
        // set, without a warning.
        std::string type = DeviceTypeName(r.deviceType);
        Read(o, "deviceType", type, "reference");
        if (!DeviceTypeFrom(type, r.deviceType)) Log::Warning("[HardwareInfo] reference.deviceType is unknown: " + type);
        Read(o, "gpuDeviceType", r.gpuDeviceType, "reference");
        Read(o, "gpuMemory", r.gpuMemory, "reference");
        Read(o, "gpuMultiThread", r.gpuMultiThread, "reference");
        Read(o, "gpuShaderLevel", r.gpuShaderLevel, "reference");
        Read(o, "maxTextureSize", r.maxTextureSize, "reference");
        Read(o, "systemMemory", r.systemMemory, "reference");
        Read(o, "processorCount", r.processorCount, "reference");
        Read(o, "processorFrequency", r.processorFrequency, "reference");
        Read(o, "supportsComputeShaders", r.supportsComputeShaders, "reference");
        Read(o, "supportsShadows", r.supportsShadows, "reference");
        Read(o, "SLIScalar", r.SLIScalar, "reference");
    }
    if (auto it = j.find("weights"); it != j.end() && it->is_object()) {
        const nlohmann::json& o = *it;
        Read(o, "desktopWeight", w.desktopWeight, "weights");
        Read(o, "consoleWeight", w.consoleWeight, "weights");
        Read(o, "handheldWeight", w.handheldWeight, "weights");
        Read(o, "ignoreCoresAbove", w.ignoreCoresAbove, "weights");
        Read(o, "gpuMultithreadPenalty", w.gpuMultithreadPenalty, "weights");
        Read(o, "computePenalty", w.computePenalty, "weights");
        Read(o, "shadowPenalty", w.shadowPenalty, "weights");
        // Read lets floats up to 1000 through, but these penalties are held to 0..1: a 1.5 in the
        // file becomes 1.
        w.gpuMultithreadPenalty = std::min(w.gpuMultithreadPenalty, 1.0f);
        w.computePenalty = std::min(w.computePenalty, 1.0f);
        w.shadowPenalty = std::min(w.shadowPenalty, 1.0f);
    }
    return true;
}

// Members not set here, such as gpuShaderLevel and supportsComputeShaders, keep the defaults of
// SimpleHardwareInfo.
SimpleHardwareInfo HardwareInfo::FromDevice(const DeviceInfo& device) {
    SimpleHardwareInfo u;
    u.deviceType = device.deviceType();
    // The graphics API is the renderer's name: "opengl", "software", ...
    std::string gpu = device.graphicsDeviceName();
    // Keeps the text before the first space; a name without a space is taken whole, since find
    // then returns npos.
    u.gpuDeviceType = gpu.substr(0, gpu.find(' '));
    u.gpuMemory = device.graphicsMemorySizeMB();
    u.maxTextureSize = device.maxTextureSize();
    // A size of zero or less is stored as -1.
    u.systemMemory = device.systemMemorySizeMB() > 0 ? device.systemMemorySizeMB() : -1;
    u.processorCount = device.processorCount();
    u.processorFrequency = device.processorFrequencyMHz();
    // The renderer draws its shadows itself, on any device.
    u.supportsShadows = true;
    return u;
}

// Builds on FromDevice, so the values both descriptions share cannot differ.
ComplexHardwareInfo HardwareInfo::ComplexFromDevice(const DeviceInfo& device) {
    ComplexHardwareInfo c;
    const SimpleHardwareInfo simple = FromDevice(device);
    c.deviceModel = device.deviceModel();
    c.deviceName = c.deviceModel;
    c.deviceUniqueIdentifier = device.deviceUniqueIdentifier();  // hashed, never the machine's own id
    c.deviceType = simple.deviceType;
    c.graphicsDeviceName = device.graphicsDeviceName();
    c.graphicsDeviceType = simple.gpuDeviceType;
    c.graphicsMemorySize = simple.gpuMemory;
    c.maxTextureSize = simple.maxTextureSize;
    c.operatingSystem = device.operatingSystem();
    c.processorCount = simple.processorCount;
    c.processorFrequency = simple.processorFrequency;
    c.systemMemorySize = simple.systemMemory;
    c.supportsAudio = true;
    c.supportsShadows = simple.supportsShadows;
    return c;
}

// One value per line in a fixed order, with a newline after the last one as well.
std::string HardwareInfo::Describe(const SimpleHardwareInfo& i) {
    auto b = [](bool v) { return v ? "True" : "False"; };
    return text::Cat(DeviceTypeName(i.deviceType), "\n", i.gpuDeviceType, "\n", i.gpuMemory, "\n", b(i.gpuMultiThread),
                     "\n", i.gpuShaderLevel, "\n", i.maxTextureSize, "\n", i.processorCount, "\n", i.processorFrequency,
                     "\n", b(i.supportsComputeShaders), "\n", b(i.supportsShadows), "\n", i.systemMemory, "\n");
}

// Later calls return at once, so callers may call this before each use. The penalty, the reference
// and the device description must all be in place before the score is computed near the end.
void HardwareInfo::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    PreferenceStore* store = PlayerPrefsHelper::DirectStore();
    // Without a store the penalty is 0, and a stored value outside 0..1 is clamped.
    fpsPenalty_ = std::clamp(store ? store->GetFloat(kFpsPenaltyKey, 0) : 0.0f, 0.0f, 1.0f);
    if (std::optional<std::string> text = Resources::LoadText(kReferenceResource))
        ParseReference(*text, referenceConfiguration, comparisonWeights);
    else
        Log::Warning("[HardwareInfo] No reference configuration in the content; the defaults are used");
    // Set even when the resource was missing or unreadable, because the defaults then serve as the
    // reference.
    referenceConfiguration.initialized = true;
    // With no current device, userConfiguration keeps what it held and is scored as it stands.
    if (DeviceInfo* device = DeviceInfo::Current()) userConfiguration = FromDevice(*device);
    userHardware = Describe(userConfiguration);
    complexUserConfiguration = useComplexHardwareData && DeviceInfo::Current()
                                   ? ComplexFromDevice(*DeviceInfo::Current())
                                   : ComplexHardwareInfo{};
    CalculateHardwareScore();
    Log::Info(text::Cat("[HardwareInfo] score ", static_cast<int>(std::lround(scores_.userHardwareScore)), " (GPU ",
                        static_cast<int>(std::lround(scores_.userGPUScore)), ", CPU ",
                        static_cast<int>(std::lround(scores_.userCPUScore)), ")"));
}

void HardwareInfo::CalculateHardwareScore() {
    // The reef:: prefix is needed: inside the class, the plain name would find this member instead
    // of the free function.
    scores_ = reef::CalculateHardwareScore(userConfiguration, referenceConfiguration, comparisonWeights, fpsPenalty_);
}

// Takes effect at once: the clamped value is saved and the score recomputed. Call Initialize
// first, since it reads the penalty from the store and would replace one set earlier when there is
// no store.
void HardwareInfo::SetFpsPenalty(float value) {
    // std::clamp would pass NaN through, so a value that is not finite becomes 0.
    fpsPenalty_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (PreferenceStore* store = PlayerPrefsHelper::DirectStore()) {
        store->SetFloat(kFpsPenaltyKey, fpsPenalty_);
        store->Save();
    }
    CalculateHardwareScore();
}

// Puts back the built-in reference values. The weights and the score already computed stay as they
// are until CalculateHardwareScore runs again.
void HardwareInfo::ClearReference() {
    referenceConfiguration = SimpleHardwareInfo{};
    referenceConfiguration.initialized = false;
}

}  // namespace reef
