// The local event sink every analytics back-end writes to, and the optional collector
// it feeds.
//
// Submit() is all the game thread does: it stamps the record and moves it into a
// bounded in-memory queue (a few microseconds, no file and no network). A writer thread
// turns records into JSON lines in the data folder, analytics/events-YYYYMMDD.jsonl
// (one object a line: id, time, back-end, type, name, typed parameters), rolling over
// to events-YYYYMMDD.N.jsonl past the per-file size and deleting the oldest files past
// the total cap. Parameters that could carry personal data (names, addresses, places)
// are dropped there.
//
// With a collector address, each line also goes to a queue on disk (analytics/outbox):
// the current file is sealed into numbered segments, and a sender thread POSTs each
// segment as JSON arrays of at most `batchSize` events, retrying with doubling back-off.
// Progress is written after every accepted batch, so events survive a crash or an
// offline run and an accepted batch is not sent again; a crash in the instant between
// the collector's answer and that write sends the batch once more, and every event's
// unique "id" lets the collector recognise it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/Http.h"
#include "services/analytics/AnalyticsBackend.h"

namespace reef {

struct AnalyticsRecord {
    enum class Type { Event, UserProperty };
    Type type = Type::Event;
    const char* backend = "";   // a name with static lifetime: "engine", "firebase", "appsflyer"
    std::string name;
    TypedParameters parameters;  // events
    std::string value;           // user properties
    int64_t timeMs = 0;          // Unix time, set by Submit
};

struct AnalyticsSinkOptions {
    std::string folder;                      // the analytics folder (made when missing)
    size_t maxFileBytes = 1 << 20;           // one events file
    size_t maxTotalBytes = 8u << 20;         // all events files together
    size_t maxPending = 20000;               // records waiting for the writer; more drop the oldest
    std::string collectorUrl;                // empty: no collector
    HttpClient* http = nullptr;              // the client the sender posts with
    HttpOptions httpOptions{2000, 5000, 64 * 1024};
    size_t batchSize = 200;                  // events per POST
    double flushSeconds = 1.0;               // the longest a line waits before its segment is sealed
    double retryMinSeconds = 0.5, retryMaxSeconds = 60;
    size_t maxOutboxBytes = 16u << 20;       // the disk queue; past it the oldest segments go
};

struct AnalyticsSinkStats {
    uint64_t submitted = 0, written = 0, dropped = 0, scrubbedParameters = 0;
    uint64_t sent = 0, failedPosts = 0, droppedFromOutbox = 0;
};

class AnalyticsSink {
public:
    explicit AnalyticsSink(AnalyticsSinkOptions options);
    // Writes what is queued, then stops the threads (a POST in flight is abandoned; its
    // events stay on disk for the next run).
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    void Submit(AnalyticsRecord record);

    // Blocks until everything submitted so far is written (tests, tools, shutdown).
    bool WaitWritten(std::chrono::milliseconds timeout);
    // Blocks until the disk queue is empty (everything written has been accepted).
    bool WaitDelivered(std::chrono::milliseconds timeout);

    AnalyticsSinkStats stats() const;
    const AnalyticsSinkOptions& options() const { return options_; }

    // Whether a parameter name may carry personal data and is never written.
    static bool IsPrivateParameter(const std::string& name);
    // The JSON line of one record (without the newline).
    static std::string ToJsonLine(const AnalyticsRecord& record, const std::string& id);
    // "events-YYYYMMDD" for a Unix time in ms (UTC).
    static std::string DayStem(int64_t timeMs);

private:
    void WriterLoop();
    void SenderLoop();
    void WriteBatch(std::deque<AnalyticsRecord>& batch);
    void WriteEventLine(const std::string& line, int64_t timeMs);
    void OpenEventsFile(const std::string& stem, size_t lineBytes);
    void EnforceTotalCap();
    bool SealCurrent(bool force);
    bool SendSegment(const std::string& segment);
    bool Post(const std::string& body);
    bool SleepUnlessStopped(double seconds);

    AnalyticsSinkOptions options_;
    std::string runId_;
    uint64_t sequence_ = 0;  // writer thread

    std::mutex mutex_;  // pending_, stop_, writerBusy_
    std::condition_variable wake_, idle_;
    std::deque<AnalyticsRecord> pending_;
    bool writerBusy_ = false;
    bool stop_ = false;

    // Writer thread only.
    std::FILE* events_ = nullptr;
    std::string eventsStem_;
    std::string eventsPath_;
    size_t eventsBytes_ = 0;

    // The disk queue, shared by the writer (appends) and the sender (seals).
    std::mutex outboxMutex_;
    std::condition_variable senderWake_;
    std::FILE* outbox_ = nullptr;
    size_t outboxLines_ = 0;
    std::chrono::steady_clock::time_point firstOutboxLine_{};
    uint64_t nextSegment_ = 1;
    std::atomic<bool> senderStop_{false};
    std::string lastError_;  // sender thread

    std::atomic<uint64_t> submitted_{0}, written_{0}, dropped_{0}, scrubbed_{0};
    std::atomic<uint64_t> sent_{0}, failedPosts_{0}, droppedFromOutbox_{0};

    std::thread writer_, sender_;
};

// One back-end's door to the sink: "engine", "firebase" or "appsflyer".
class SinkBackend final : public AnalyticsBackend {
public:
    SinkBackend(AnalyticsSink& sink, const char* name) : sink_(sink), name_(name) {}
    void LogEvent(const std::string& eventName, const TypedParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    AnalyticsSink& sink_;
    const char* name_;
};

}  // namespace reef
