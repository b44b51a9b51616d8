// analytics tail | stats: the local event sink of a data folder (analytics/events-*.jsonl),
// read only: the last events as lines of text, or counts by back-end and by name, the
// files, and what still waits for the collector.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

#include "ToolCommands.h"
#include "persistence/FileUtilities.h"
#include "persistence/Settings.h"
#include "services/analytics/AnalyticsLogLine.h"

namespace reef::tool {

namespace {
namespace fs = std::filesystem;

struct AnalyticsOptions {
    std::string dataDir;
    int lines = 20;
    std::string backend, name;
};

// The analytics folder of the data folder (confined to it, links followed); empty
// (reason on stderr) when refused.
std::string AnalyticsFolder(const AnalyticsOptions& o) {
    // An unset variable must become nullopt here, because building a std::string from a null
    // pointer is undefined.
    std::string folder = Settings::DataFolder([](const std::string& n) -> std::optional<std::string> {
        const char* v = std::getenv(n.c_str());
        return v ? std::optional<std::string>(v) : std::nullopt;
    }, o.dataDir);
    std::optional<std::string> path = FileUtilities::Resolve(folder, "analytics", false);
    if (!path) std::cerr << "refused the analytics folder of " << folder << ": it leads out of the data folder\n";
    // Both commands take the empty string as a refusal and return exit code 1.
    return path.value_or(std::string());
}

// events-DAY.jsonl, events-DAY.1.jsonl, ... oldest first.
std::vector<fs::path> EventFiles(const std::string& folder) {
    // The sort key is the day, then the part as a number, so part 10 comes after part 2; sorting
    // by plain file name would put it before.
    std::vector<std::pair<std::pair<std::string, int>, fs::path>> found;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string n = e.path().filename().string();
        // 21 is the shortest valid name: 7 characters of "events-", 8 of the day and 6 of
        // ".jsonl". The length is tested first because the substr calls here and below rely on it.
        if (n.size() < 21 || n.rfind("events-", 0) != 0 || n.substr(n.size() - 6) != ".jsonl") continue;
        // What stands between the day and the extension: nothing for a day's first file, which
        // stays part 0, or for example ".12", where skipping the dot gives part 12.
        std::string mid = n.substr(15, n.size() - 21);
        int part = 0;
        if (!mid.empty()) part = std::atoi(mid.c_str() + 1);
        found.push_back({{n.substr(7, 8), part}, e.path()});
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

// An empty filter lets everything through; when both are set, a line must match both.
bool Wanted(const AnalyticsOptions& o, const AnalyticsLogLine& l) {
    return (o.backend.empty() || l.backend == o.backend) && (o.name.empty() || l.name == o.name);
}

// Reads every file from the oldest on but holds only the newest matching lines, so memory depends
// on the number asked for and not on the size of the log.
int Tail(const AnalyticsOptions& o) {
    const std::string folder = AnalyticsFolder(o);
    if (folder.empty()) return 1;
    std::deque<std::string> last;
    int bad = 0;
    for (const fs::path& f : EventFiles(folder)) {
        std::ifstream in(f);
        std::string text;
        while (std::getline(in, text)) {
            AnalyticsLogLine line;
            if (!ParseAnalyticsLine(text, line)) {
                // Counted before the filters, since a line that cannot be parsed has no back-end
                // or name to compare.
                ++bad;
                continue;
            }
            if (!Wanted(o, line)) continue;
            last.push_back(line.Describe());
            // Trims after adding: with 20 asked for, the 21st line pushes out the first. Zero or a
            // negative number leaves nothing to print.
            if (static_cast<int>(last.size()) > std::max(0, o.lines)) last.pop_front();
        }
    }
    for (const std::string& s : last) std::cout << s << "\n";
    // Goes to stderr, so output piped from stdout holds event lines only.
    if (bad > 0) std::cerr << bad << " lines could not be read\n";
    return 0;
}

// The back-end and name filters narrow the event, property and name counts and the first and last
// times; files, bytes, unreadable lines and the collector queue cover the whole folder.
int Stats(const AnalyticsOptions& o) {
    const std::string folder = AnalyticsFolder(o);
    if (folder.empty()) return 1;
    std::map<std::string, int> byBackend, byName;
    int events = 0, properties = 0, bad = 0;
    uintmax_t bytes = 0;
    std::string first, last;
    std::error_code ec;
    const std::vector<fs::path> files = EventFiles(folder);
    for (const fs::path& f : files) {
        bytes += fs::file_size(f, ec);
        std::ifstream in(f);
        std::string text;
        while (std::getline(in, text)) {
            AnalyticsLogLine line;
            if (!ParseAnalyticsLine(text, line)) {
                ++bad;
                continue;
            }
            if (!Wanted(o, line)) continue;
            (line.type == "event" ? events : properties) += 1;
            ++byBackend[line.backend];
            ++byName[line.name];
            // First and last follow reading order, oldest file first, and are not found by
            // comparing times.
            if (first.empty()) first = line.time;
            last = line.time;
        }
    }
    int waiting = 0;
    for (const auto& e : fs::directory_iterator(fs::path(folder) / "outbox", ec)) {
        if (e.path().extension() != ".jsonl") continue;
        std::ifstream in(e.path());
        std::string text;
        while (std::getline(in, text)) waiting += text.empty() ? 0 : 1;
        // The .sent file beside a queue file holds how many of its lines are already delivered: 10
        // lines with a 4 there leave 6 waiting. If it is absent or does not start with a number,
        // all lines count as waiting.
        fs::path progress = e.path();
        progress.replace_extension(".sent");
        std::ifstream sent(progress);
        int n = 0;
        if (sent >> n && n > 0) waiting -= n;
    }
    std::cout << "files\t" << files.size() << "\nbytes\t" << bytes << "\nevents\t" << events << "\nuser properties\t"
              << properties << "\nunreadable lines\t" << bad << "\nwaiting for the collector\t" << std::max(0, waiting)
              << "\n";
    if (!first.empty()) std::cout << "first\t" << first << "\nlast\t" << last << "\n";
    for (const auto& [b, n] : byBackend) std::cout << "backend " << b << "\t" << n << "\n";
    std::vector<std::pair<int, std::string>> names;
    // Counts are stored negated so that an ascending sort puts the largest first and equal counts
    // in name order: a 5, b 9, c 5 prints as b, a, c. The sign is turned back when printing.
    for (const auto& [name, n] : byName) names.emplace_back(-n, name);
    std::sort(names.begin(), names.end());
    for (const auto& [n, name] : names) std::cout << "name " << name << "\t" << -n << "\n";
    return 0;
}
}  // namespace

void RegisterAnalyticsCommands(CLI::App& app, int& exitCode) {
    CLI::App* analytics = app.add_subcommand("analytics", "The local analytics events of a data folder");
    analytics->require_subcommand(1);
    // Both subcommands fill this one object. The callbacks hold it by shared pointer because they
    // run during parsing, after this function has returned; exitCode is held by reference, so the
    // caller must keep it alive until then.
    auto o = std::make_shared<AnalyticsOptions>();
    auto common = [o](CLI::App* cmd) {
        cmd->add_option("--data-dir", o->dataDir, "data folder (default: the game's)");
        cmd->add_option("--backend", o->backend, "only this back-end: engine, firebase, appsflyer");
        cmd->add_option("--name", o->name, "only events (or properties) of this name");
    };
    CLI::App* tail = analytics->add_subcommand("tail", "The last events, oldest first");
    common(tail);
    tail->add_option("-n,--lines", o->lines, "how many (default 20)");
    tail->callback([o, &exitCode] { exitCode = Tail(*o); });
    CLI::App* stats = analytics->add_subcommand("stats", "Counts by back-end and by name, files, the collector queue");
    common(stats);
    stats->callback([o, &exitCode] { exitCode = Stats(*o); });
}

}  // namespace reef::tool
