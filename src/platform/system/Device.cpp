/*
 * Answers questions about the machine from Linux system files and POSIX calls, reading them afresh
 * at each call. Sources that are missing lead to a second source or a fixed fallback, so callers
 * get a value rather than an error. The current device is a plain shared pointer that must be set
 * before use.
 */
#include "platform/system/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace reef {

namespace {
// Not owned: nothing here deletes it, so the object must outlive its use.
DeviceInfo* g_device = nullptr;

// A file that cannot be opened gives an empty string, which the callers take as "not available".
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// FNV-1a hash; passing an earlier result as h chains two hashes.
uint64_t Fnv1a(std::string_view s, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

DeviceInfo* DeviceInfo::Current() { return g_device; }
void DeviceInfo::SetCurrent(DeviceInfo* device) { g_device = device; }

SystemLanguage DeviceInfo::systemLanguage() const { return SystemLanguageFromLocale(ProcessLocale()); }

std::string DeviceInfo::deviceUniqueIdentifier() const {
    // The machine id is hashed with the user and a fixed salt, so the game never hands
    // the raw machine id to anyone.
    std::string machine = ReadFirstLine("/etc/machine-id");
    if (machine.empty()) machine = ReadFirstLine("/var/lib/dbus/machine-id");
    if (machine.empty()) {
        // Zeroed and filled to one byte less than its size, so a cut-off name still ends in a
        // null.
        char host[256] = {};
        gethostname(host, sizeof(host) - 1);
        machine = host;
    }
    std::string user = std::to_string(getuid());
    uint64_t a = Fnv1a(machine + "|" + user + "|reefclash-device");
    // Seeding with a and reversing the parts gives a second 64 bits, for 32 hex digits in all.
    uint64_t b = Fnv1a("reefclash-device|" + user + "|" + machine, a);
    char out[33];
    std::snprintf(out, sizeof(out), "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return out;
}

std::string DeviceInfo::deviceModel() const {
    std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    std::string model = vendor.empty() ? product : (product.empty() ? vendor : vendor + " " + product);
    return model.empty() ? "PC" : model;
}

std::string DeviceInfo::operatingSystem() const {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

int DeviceInfo::processorCount() const {
    unsigned n = std::thread::hardware_concurrency();
    // The standard library may return 0 when the count is unknown.
    return n ? static_cast<int>(n) : 1;
}

int DeviceInfo::processorFrequencyMHz() const {
    // cpufreq gives kHz; without it, the first "cpu MHz" line of /proc/cpuinfo.
    std::string khz = ReadFirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    if (!khz.empty()) {
        long v = std::strtol(khz.c_str(), nullptr, 10);
        // 3600000 kHz gives 3600; text that is not a positive number falls through to
        // /proc/cpuinfo.
        if (v > 0) return static_cast<int>(v / 1000);
    }
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        double mhz = std::strtod(line.c_str() + colon + 1, nullptr);
        // Rounded to the nearest: 2899.6 gives 2900. -1 means unknown.
        return mhz > 0 ? static_cast<int>(mhz + 0.5) : -1;
    }
    return -1;
}

int DeviceInfo::systemMemorySizeMB() const {
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, as the byte count can exceed a 32-bit long: 4194304 pages of
    // 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

}  // namespace reef
