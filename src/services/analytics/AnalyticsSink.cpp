/*
 * Stores analytics records as JSON lines in daily files and, when a collector is set, also posts
 * them over HTTP. Submit only queues; the writer thread takes the queue in batches, removes
 * private parameters, writes the daily file and appends the same lines to the outbox. The sender
 * thread renames the outbox to a numbered segment, posts it in batches and deletes it once
 * everything was accepted. mutex_ guards the pending queue, while outboxMutex_ guards the outbox
 * file, its line count and its age. On shutdown the writer must finish before the sender is
 * stopped.
 */
#include "services/analytics/AnalyticsSink.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace fs = std::filesystem;

namespace {
constexpr const char* kOutboxFolder = "outbox";
constexpr const char* kCurrentFile = "current.jsonl";

// Wall-clock time, because it ends up in lines and file names; the waits and deadlines below use
// steady_clock, which clock changes do not move.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// UTC with milliseconds: 1500 gives "1970-01-01T00:00:01.500Z".
std::string IsoTime(int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[40];
    std::snprintf(buf, sizeof(buf), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return buf;
}

// Twenty digits hold the largest 64-bit number, so the name has a fixed length, which
// SegmentNumber relies on.
std::string SegmentName(uint64_t n) {
    char buf[48];
    std::snprintf(buf, sizeof(buf), "seg-%020llu.jsonl", static_cast<unsigned long long>(n));
    return buf;
}

// The number of a "seg-N.jsonl" file; 0 for any other name.
uint64_t SegmentNumber(const std::string& name) {
    // 30 is 4 for "seg-", 20 digits and 6 for ".jsonl". The ".sent" progress files and
    // current.jsonl fail this test. Since 0 means "not a segment", a real segment must never carry
    // that number, or Segments would pass over it.
    if (name.size() != 30 || name.rfind("seg-", 0) != 0 || name.substr(24) != ".jsonl") return 0;
    uint64_t n = 0;
    for (size_t i = 4; i < 24; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        n = n * 10 + static_cast<uint64_t>(name[i] - '0');
    }
    return n;
}

// Oldest first, by number. A folder that cannot be opened gives an empty list, the same as one
// without segments.
std::vector<fs::path> Segments(const fs::path& outbox) {
    std::vector<std::pair<uint64_t, fs::path>> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(outbox, ec))
        if (uint64_t n = SegmentNumber(e.path().filename().string())) found.emplace_back(n, e.path());
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    for (auto& [n, p] : found) out.push_back(std::move(p));
    return out;
}

fs::path ProgressPath(const fs::path& segment) {
    fs::path p = segment;
    p.replace_extension(".sent");
    return p;
}

// Whole, well-formed lines only: a line cut short by a crash is left out.
std::vector<std::string> ReadLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // getline sets eof only when it meets the end before a newline. A file that ends in a
        // newline therefore delivers its last line normally, and the loop stops at the next call.
        if (in.eof()) break;  // no newline after it: cut short
        // Progress counts refer to the lines left after this filter, so whatever compares with
        // them must count through ReadLines too.
        if (!line.empty() && nlohmann::json::accept(line)) lines.push_back(std::move(line));
    }
    return lines;
}

// A missing, unreadable or negative count reads as 0, so the segment is sent from its start.
size_t ReadProgress(const fs::path& path) {
    std::ifstream in(path);
    long long n = 0;
    if (!(in >> n) || n < 0) return 0;
    return static_cast<size_t>(n);
}

bool WriteProgress(const fs::path& path, size_t sent) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << sent << "\n";
        out.flush();
        // The temporary file is given up before the rename, so a full disk leaves the previous
        // count in place.
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);  // atomic: the old count or the new one, never half
    return !ec;
}

// An "events-YYYYMMDD[.N].jsonl" name as (day, part) for ordering; false otherwise.
bool EventsFileKey(const std::string& name, std::pair<std::string, int>& key) {
    // 21 is the shortest valid name: 7 for "events-", 8 digits of the day and 6 for ".jsonl".
    if (name.size() < 21 || name.rfind("events-", 0) != 0 || name.substr(name.size() - 6) != ".jsonl") return false;
    std::string day = name.substr(7, 8);
    if (!std::all_of(day.begin(), day.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    // What stands between the day and ".jsonl": nothing means part 0, and ".12" means part 12.
    std::string rest = name.substr(15, name.size() - 21);
    int part = 0;
    if (!rest.empty()) {
        if (rest[0] != '.' || rest.size() < 2) return false;
        for (size_t i = 1; i < rest.size(); ++i) {
            // The limit is tested before each digit is added, so the number can reach 1000009 at
            // most and never overflows an int.
            if (!std::isdigit(static_cast<unsigned char>(rest[i])) || part > 100000) return false;
            part = part * 10 + (rest[i] - '0');
        }
    }
    key = {day, part};
    return true;
}

// Goes in front of the sequence number in each line's id, so numbers that start again in the next
// run do not produce the same ids.
std::string RandomRunId() {
    std::random_device device;
    uint64_t v = (static_cast<uint64_t>(device()) << 32) ^ device();
    char buf[24];
    std::snprintf(buf, sizeof(buf), "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// ParseAnalyticsLine compares with these exact words, so a change here makes it refuse new lines.
const char* KindName(AnalyticParameter::Kind kind) {
    switch (kind) {
        case AnalyticParameter::Kind::Integer: return "integer";
        case AnalyticParameter::Kind::Real: return "real";
        default: return "text";
    }
}
}  // namespace

// The whole name is compared, ignoring case: "City" matches, "city_name" does not.
bool AnalyticsSink::IsPrivateParameter(const std::string& name) {
    static const std::set<std::string> kPrivate = {
        "name",      "player_name", "playername", "user_name", "username", "nickname", "email",
        "ip",        "ip_address",  "ipaddress",  "address",   "lat",      "latitude", "lon",
        "lng",       "longitude",   "city",       "location",  "zip",      "postal_code", "phone"};
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return kPrivate.count(lower) > 0;
}

// The day is taken in UTC, like the time inside the line, so a new file starts at midnight UTC
// whatever the device's time zone.
std::string AnalyticsSink::DayStem(int64_t timeMs) {
    std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[32];
    std::snprintf(buf, sizeof(buf), "events-%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

std::string AnalyticsSink::ToJsonLine(const AnalyticsRecord& record, const std::string& id) {
    // The ordered variant keeps the members in the order they are added, so each line begins with
    // its id and time.
    nlohmann::ordered_json j;
    j["id"] = id;
    j["time"] = IsoTime(record.timeMs);
    j["backend"] = record.backend;
    j["type"] = record.type == AnalyticsRecord::Type::Event ? "event" : "user_property";
    j["name"] = record.name;
    if (record.type == AnalyticsRecord::Type::UserProperty) {
        j["value"] = record.value;
    } else {
        nlohmann::ordered_json params = nlohmann::ordered_json::array();
        for (const AnalyticParameter& p : record.parameters) {
            nlohmann::ordered_json one;
            one["name"] = p.name;
            one["type"] = KindName(p.kind);
            if (p.kind == AnalyticParameter::Kind::Integer) one["value"] = p.integer;
            else if (p.kind == AnalyticParameter::Kind::Real) one["value"] = p.real;
            else one["value"] = p.text;
            params.push_back(std::move(one));
        }
        j["params"] = std::move(params);
    }
    // Indent -1 keeps the object on one line and line breaks inside texts are escaped, so one
    // record is always one line. The replace handler substitutes invalid UTF-8; the default would
    // throw, and an exception leaving the writer thread would end the program.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AnalyticsSink::AnalyticsSink(AnalyticsSinkOptions options) : options_(std::move(options)), runId_(RandomRunId()) {
    std::error_code ec;
    fs::create_directories(options_.folder, ec);
    if (ec) Log::Error("[Analytics] Cannot make " + options_.folder + ": " + ec.message());
    bool collector = !options_.collectorUrl.empty();
    if (collector) {
        std::string why;
        if (!IsAllowedServiceUrl(options_.collectorUrl, &why)) {
            Log::Error("[Analytics] The collector address is refused (" + why + "); events stay local");
            collector = false;
        } else if (!options_.http) {
            Log::Error("[Analytics] No HTTP client for the collector; events stay local");
            collector = false;
        }
    }
    // An empty address is the sign for "no collector" that WriteBatch and WaitDelivered test, so
    // it has to be settled before the threads start.
    if (!collector) options_.collectorUrl.clear();
    if (collector) {
        fs::path outbox = fs::path(options_.folder) / kOutboxFolder;
        fs::create_directories(outbox, ec);
        // Numbering goes on after what an earlier run left, so a new segment cannot overwrite an
        // unsent one: with 3 and 4 on disk the next is at least 5.
        for (const fs::path& s : Segments(outbox))
            nextSegment_ = std::max(nextSegment_, SegmentNumber(s.filename().string()) + 1);
        // Lines left in current.jsonl have to be counted, because SealCurrent does nothing while
        // the count is 0 and they would wait for a new event.
        outboxLines_ = ReadLines(outbox / kCurrentFile).size();
        // Dated back by the full flush time, so leftover lines are due for sending at once.
        firstOutboxLine_ = std::chrono::steady_clock::now() -
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(options_.flushSeconds));
    }
    // Started last, because both loops use the options, counters and segment number set above.
    writer_ = std::thread([this] { WriterLoop(); });
    if (collector) sender_ = std::thread([this] { SenderLoop(); });
}

// The writer is joined first because its last batch may still append to the outbox. The sender is
// then stopped without waiting for delivery; unsent lines stay on disk and the next run with a
// collector picks them up.
AnalyticsSink::~AnalyticsSink() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the change cannot fall between the writer's test of its
        // condition and its going to sleep, where the notification would be lost.
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    {
        std::lock_guard lock(outboxMutex_);
        senderStop_ = true;
    }
    senderWake_.notify_all();
    if (sender_.joinable()) sender_.join();
    // The threads use these handles without regard to shutdown, so they are closed only after both
    // joins.
    if (events_) std::fclose(events_);
    if (outbox_) std::fclose(outbox_);
}

void AnalyticsSink::Submit(AnalyticsRecord record) {
    // Stamped on the caller's thread, so the time is that of the event and not of the later write.
    record.timeMs = NowMs();
    bool wake;
    {
        std::lock_guard lock(mutex_);
        // When the queue is full the oldest event makes room for the new one, and the caller never
        // waits for the disk.
        if (pending_.size() >= options_.maxPending) {
            pending_.pop_front();
            dropped_.fetch_add(1, std::memory_order_relaxed);
        }
        pending_.push_back(std::move(record));
        // A busy writer needs no signal: it tests the queue again under this lock before it
        // sleeps, so the new record is found.
        wake = !writerBusy_;
    }
    submitted_.fetch_add(1, std::memory_order_relaxed);
    if (wake) wake_.notify_one();
}

// Repeats three steps: wait for events, take the whole queue, write it without holding the lock.
// WaitWritten depends on writerBusy_ staying true from taking the batch until it is written.
void AnalyticsSink::WriterLoop() {
    std::deque<AnalyticsRecord> batch;
    uint64_t reportedDrops = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            writerBusy_ = false;
            idle_.notify_all();
            // A stop request does not end the loop by itself. While records are pending the wait
            // returns, they are written, and the loop comes back here until the queue is empty.
            wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
            if (pending_.empty()) break;  // stopping, and everything is written
            writerBusy_ = true;  // from here Submit no longer wakes the writer
            if (!stop_) {
                // Events come in bursts (a kill logs several): gather them for a moment,
                // so the game thread wakes this thread once per burst, not per event.
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                lock.lock();
            }
            // Also takes what arrived during the pause. The swap is short, so Submit is hardly
            // held up, and the cleared batch becomes the new empty queue.
            batch.swap(pending_);
        }
        WriteBatch(batch);
        batch.clear();
        // dropped_ only grows, so the difference is logged: a total of 12 after 5 were reported
        // gives 7.
        if (uint64_t d = dropped_.load(); d != reportedDrops) {
            Log::Warning(text::Cat("[Analytics] ", d - reportedDrops, " events were dropped: the writer fell behind"));
            reportedDrops = d;
        }
    }
    std::lock_guard lock(mutex_);
    writerBusy_ = false;
    idle_.notify_all();
}

void AnalyticsSink::WriteBatch(std::deque<AnalyticsRecord>& batch) {
    std::string outboxText;
    size_t outboxCount = 0;
    const bool collector = !options_.collectorUrl.empty();
    for (AnalyticsRecord& record : batch) {
        auto& params = record.parameters;
        size_t before = params.size();
        // Done before the line is built, so the daily file and the collector receive the same
        // reduced parameters.
        params.erase(std::remove_if(params.begin(), params.end(),
                                    [](const AnalyticParameter& p) { return IsPrivateParameter(p.name); }),
                     params.end());
        if (params.size() != before) scrubbed_.fetch_add(before - params.size(), std::memory_order_relaxed);
        // The id goes unchanged into the daily file and the outbox, so a line can be matched in
        // both. sequence_ is advanced on the writer thread only and needs no lock.
        const std::string line = ToJsonLine(record, runId_ + "-" + std::to_string(++sequence_));
        WriteEventLine(line, record.timeMs);
        if (collector) {
            outboxText += line;
            outboxText += '\n';
            ++outboxCount;
        }
    }
    // Flushed once for the batch instead of once per line.
    if (events_) std::fflush(events_);
    if (outboxCount > 0) {
        std::lock_guard lock(outboxMutex_);
        fs::path current = fs::path(options_.folder) / kOutboxFolder / kCurrentFile;
        if (!outbox_) {
            // A line cut short by a crash gets its end, so the next line stands alone.
            std::error_code ec;
            bool needsNewline = false;
            // For a missing file file_size returns the largest possible value, which is above 0,
            // so the error code has to be tested as well.
            if (fs::file_size(current, ec) > 0 && !ec) {
                std::ifstream in(current, std::ios::binary);
                in.seekg(-1, std::ios::end);
                needsNewline = in.get() != '\n';
            }
            outbox_ = std::fopen(current.c_str(), "ab");
            if (outbox_ && needsNewline) std::fputc('\n', outbox_);
        }
        if (outbox_) {
            std::fwrite(outboxText.data(), 1, outboxText.size(), outbox_);
            std::fflush(outbox_);
            // The age counts from the first line put into an empty outbox. Later lines do not
            // restart it, so a steady stream of events cannot put off sending.
            if (outboxLines_ == 0) firstOutboxLine_ = std::chrono::steady_clock::now();
            outboxLines_ += outboxCount;
        } else {
            Log::Error("[Analytics] Cannot write the collector queue " + current.string());
        }
    }
    written_.fetch_add(batch.size(), std::memory_order_relaxed);
    if (outboxCount > 0) senderWake_.notify_one();
}

void AnalyticsSink::OpenEventsFile(const std::string& stem, size_t lineBytes) {
    if (events_) std::fclose(events_);
    events_ = nullptr;
    eventsStem_ = stem;
    // The day's newest part takes the line when it has room, else a new part after it
    // (never a gap left by the cap, which would put the newest file first).
    int newest = -1;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(options_.folder, ec)) {
        std::pair<std::string, int> key;
        if (EventsFileKey(e.path().filename().string(), key) && "events-" + key.first == stem)
            newest = std::max(newest, key.second);
    }
    auto pathOf = [&](int part) {
        return fs::path(options_.folder) / (part == 0 ? stem + ".jsonl" : stem + "." + std::to_string(part) + ".jsonl");
    };
    // With no file for the day newest is -1 and part 0 is used. If parts 1 and 2 exist because
    // part 0 was removed, 2 takes the line, or 3 is started when 2 is full.
    int part = std::max(newest, 0);
    uintmax_t size = newest >= 0 ? fs::file_size(pathOf(newest), ec) : 0;
    if (ec) size = 0;
    // An empty file takes the line whatever its length; otherwise a line longer than the limit
    // would never find a place.
    if (size > 0 && size + lineBytes > options_.maxFileBytes) {
        part = newest + 1;
        size = 0;
    }
    eventsPath_ = pathOf(part).string();
    eventsBytes_ = static_cast<size_t>(size);
    events_ = std::fopen(eventsPath_.c_str(), "ab");
    if (!events_) Log::Error("[Analytics] Cannot open an events file in " + options_.folder);
    // The total is checked when a file is opened and not at each line, so it can pass the limit
    // while the current file grows.
    EnforceTotalCap();
}

void AnalyticsSink::WriteEventLine(const std::string& line, int64_t timeMs) {
    const std::string stem = DayStem(timeMs);
    // Reopens when no file is open, when the day differs, or when line and newline do not fit.
    // After a failed open, events_ is null and the next line tries again.
    if (!events_ || stem != eventsStem_ || (eventsBytes_ > 0 && eventsBytes_ + line.size() + 1 > options_.maxFileBytes))
        OpenEventsFile(stem, line.size() + 1);
    if (!events_) return;
    std::fwrite(line.data(), 1, line.size(), events_);
    std::fputc('\n', events_);
    eventsBytes_ += line.size() + 1;
}

void AnalyticsSink::EnforceTotalCap() {
    std::vector<std::pair<std::pair<std::string, int>, fs::path>> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(options_.folder, ec)) {
        std::pair<std::string, int> key;
        if (EventsFileKey(e.path().filename().string(), key)) files.emplace_back(key, e.path());
    }
    // Oldest first: the day has a fixed eight digits, so text order is date order, and the part is
    // compared as a number, which puts 10 after 9.
    std::sort(files.begin(), files.end());
    uintmax_t total = 0;
    for (const auto& f : files) total += fs::file_size(f.second, ec);
    size_t removed = 0;
    for (const auto& f : files) {
        // Stops at the file being written, which must not be deleted under the open handle. With
        // three files of 40 bytes and a limit of 100, the total of 120 falls to 80 after one
        // removal and the loop ends.
        if (total <= options_.maxTotalBytes || f.second.string() == eventsPath_) break;
        // The size has to be read before the removal, since it is gone afterwards.
        total -= fs::file_size(f.second, ec);
        if (fs::remove(f.second, ec)) ++removed;
    }
    if (removed > 0) Log::Info(text::Cat("[Analytics] Removed ", removed, " old events files (size cap)"));
}

// An empty queue is not enough, because the last batch may still be on its way to disk;
// writerBusy_ covers that. Events submitted meanwhile prolong the wait.
bool AnalyticsSink::WaitWritten(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [&] { return pending_.empty() && !writerBusy_; });
}

bool AnalyticsSink::WaitDelivered(std::chrono::milliseconds timeout) {
    // Fixed before WaitWritten, so both stages share the one timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!WaitWritten(timeout)) return false;
    if (options_.collectorUrl.empty()) return true;
    fs::path outbox = fs::path(options_.folder) / kOutboxFolder;
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(outboxMutex_);
            // Tested together under the lock, because SealCurrent moves lines from the count into
            // a segment under the same lock; otherwise the check could see neither in the middle
            // of a move.
            if (outboxLines_ == 0 && Segments(outbox).empty()) return true;
            firstOutboxLine_ = {};  // seal at once
        }
        senderWake_.notify_one();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The counters are read one after another without a lock, so while the threads run the figures may
// belong to slightly different moments.
AnalyticsSinkStats AnalyticsSink::stats() const {
    AnalyticsSinkStats s;
    s.submitted = submitted_.load();
    s.written = written_.load();
    s.dropped = dropped_.load();
    s.scrubbedParameters = scrubbed_.load();
    s.sent = sent_.load();
    s.failedPosts = failedPosts_.load();
    s.droppedFromOutbox = droppedFromOutbox_.load();
    return s;
}

// ---- the collector ------------------------------------------------------------------

bool AnalyticsSink::SealCurrent(bool force) {
    std::lock_guard lock(outboxMutex_);
    if (outboxLines_ == 0) return false;
    const auto waited = std::chrono::steady_clock::now() - firstOutboxLine_;
    // Any one reason is enough to seal: force, a full batch, or the age limit. With a batch size
    // of 50, three lines wait until the oldest is flushSeconds old.
    if (!force && outboxLines_ < options_.batchSize && waited < std::chrono::duration<double>(options_.flushSeconds))
        return false;
    // Closed before the rename, as the open handle would follow the renamed file and new lines
    // would land in the sealed segment. A null outbox_ makes WriteBatch open a fresh
    // current.jsonl.
    if (outbox_) std::fclose(outbox_);
    outbox_ = nullptr;
    fs::path folder = fs::path(options_.folder) / kOutboxFolder;
    std::error_code ec;
    fs::rename(folder / kCurrentFile, folder / SegmentName(nextSegment_), ec);
    if (ec) {
        Log::Error("[Analytics] Cannot seal the collector queue: " + ec.message());
        // The line count is left as it was, so a later call tries to seal the same lines again.
        return false;
    }
    ++nextSegment_;
    outboxLines_ = 0;
    // The queue on disk is bounded: the oldest segments go first.
    std::vector<fs::path> segments = Segments(folder);
    uintmax_t total = 0;
    for (const fs::path& s : segments) total += fs::file_size(s, ec);
    for (size_t i = 0; i + 1 < segments.size() && total > options_.maxOutboxBytes; ++i) {
        total -= fs::file_size(segments[i], ec);
        size_t lines = ReadLines(segments[i]).size();
        size_t sent = std::min(lines, ReadProgress(ProgressPath(segments[i])));
        droppedFromOutbox_ += lines - sent;
        Log::Warning(text::Cat("[Analytics] The collector queue is full: ", lines - sent, " old events dropped"));
        fs::remove(segments[i], ec);
        fs::remove(ProgressPath(segments[i]), ec);
    }
    return true;
}

// Returns false when the sink is stopping. WriteBatch signals the same condition variable, so the
// predicate is needed to keep each new batch from cutting the pause short.
bool AnalyticsSink::SleepUnlessStopped(double seconds) {
    std::unique_lock lock(outboxMutex_);
    senderWake_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return senderStop_.load(); });
    return !senderStop_;
}

bool AnalyticsSink::Post(const std::string& body) {
    // Shared with the callback, because an answer may arrive after this method has returned on a
    // stop; the promise must still exist then.
    auto promise = std::make_shared<std::promise<HttpResponse>>();
    std::future<HttpResponse> answer = promise->get_future();
    options_.http->Post(options_.collectorUrl, body, "application/json", options_.httpOptions,
                        [promise](const std::shared_ptr<HttpRequest>& r) { promise->set_value(r->response()); });
    // Waits in slices of 20 ms so that a stop is noticed during a slow request.
    while (answer.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (senderStop_) return false;  // the events stay on disk for the next run
    HttpResponse r = answer.get();
    if (!r.ok) {
        failedPosts_.fetch_add(1);
        lastError_ = r.error;
    }
    return r.ok;
}

// Posts one segment from its recorded position and retries a failed batch until it is accepted or
// the sink stops. Returns false only on a stop, with the files left in place; a segment without
// usable lines is deleted at once.
bool AnalyticsSink::SendSegment(const std::string& segment) {
    const std::vector<std::string> lines = ReadLines(segment);
    const fs::path progress = ProgressPath(segment);
    // Limits a recorded count that is larger than the file, which would otherwise index past the
    // last line.
    size_t sent = std::min(lines.size(), ReadProgress(progress));
    double backoff = options_.retryMinSeconds;
    bool failing = false;
    std::string body;
    while (sent < lines.size()) {
        if (senderStop_) return false;
        // 120 lines with a batch size of 50 go out as 50, 50 and 20.
        const size_t n = std::min(options_.batchSize, lines.size() - sent);
        // The lines are finished JSON objects, so joining them with commas between brackets gives
        // a valid array without parsing them again.
        body.assign("[");
        for (size_t i = 0; i < n; ++i) {
            if (i) body += ',';
            body += lines[sent + i];
        }
        body += ']';
        if (Post(body)) {
            if (failing) Log::Info("[Analytics] The collector takes events again");
            failing = false;
            sent += n;
            sent_ += n;
            // Recorded after each accepted batch. If the program ends between the post and this
            // write, the batch is posted again with the same ids, so the collector may see an
            // event twice.
            if (!WriteProgress(progress, sent)) Log::Error("[Analytics] Cannot record the collector's progress");
            backoff = options_.retryMinSeconds;
        } else {
            // Logged for the first failure in a row only; the success that ends the row logs the
            // recovery.
            if (!failing)
                Log::Warning("[Analytics] The collector did not take " + std::to_string(n) + " events (" + lastError_ +
                             "); they wait on disk and are retried");
            failing = true;
            if (!SleepUnlessStopped(backoff)) return false;
            // Doubles up to the maximum: with limits of 1 and 5 seconds the pauses are 1, 2, 4, 5,
            // 5. A success starts again at the minimum.
            backoff = std::min(backoff * 2, options_.retryMaxSeconds);
        }
    }
    std::error_code ec;
    // The segment goes before its count. In the other order an interruption between the two would
    // leave a delivered segment that looks unsent and is posted again from the first line.
    fs::remove(segment, ec);
    fs::remove(progress, ec);
    return true;
}

// Sends waiting segments, oldest first, and seals new lines only when none is left, so events
// reach the collector in the order they were written.
void AnalyticsSink::SenderLoop() {
    const fs::path outbox = fs::path(options_.folder) / kOutboxFolder;
    while (!senderStop_) {
        std::vector<fs::path> segments = Segments(outbox);
        if (segments.empty()) {
            if (!SealCurrent(false)) {
                std::unique_lock lock(outboxMutex_);
                // The short timeout is what makes the age limit work: no signal is sent when lines
                // merely grow old, so SealCurrent has to be asked again.
                senderWake_.wait_for(lock, std::chrono::milliseconds(50), [&] { return senderStop_.load(); });
            }
            continue;
        }
        SendSegment(segments.front().string());
    }
}

// ---- back-ends --------------------------------------------------------------------------

void SinkBackend::LogEvent(const std::string& eventName, const TypedParameters& parameters) {
    AnalyticsRecord r;
    r.backend = name_;
    r.name = eventName;
    // Copied because the service passes vectors that it clears for the next event, while the
    // writer reads the record later on its own thread.
    r.parameters = parameters;
    sink_.Submit(std::move(r));
}

void SinkBackend::SetUserProperty(const std::string& name, const std::string& value) {
    AnalyticsRecord r;
    // Selects the form with a single "value" in ToJsonLine instead of a parameter list.
    r.type = AnalyticsRecord::Type::UserProperty;
    r.backend = name_;
    r.name = name;
    r.value = value;
    sink_.Submit(std::move(r));
}

}  // namespace reef
