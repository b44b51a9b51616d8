// One line of the local analytics sink (analytics/events-*.jsonl) as the tool reads it:
// a line taken is described, and a line the sink writes from what was read reads back
// the same.
#include "FuzzSupport.h"
#include "services/analytics/AnalyticsLogLine.h"
#include "services/analytics/AnalyticsSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    AnalyticsLogLine line;
    std::string why;
    if (!ParseAnalyticsLine(fuzz::Text(data, size), line, &why)) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    (void)line.Describe();
    AnalyticsRecord record;
    record.type = line.type == "event" ? AnalyticsRecord::Type::Event : AnalyticsRecord::Type::UserProperty;
    record.backend = "firebase";
    record.name = line.name;
    record.parameters = line.parameters;
    record.value = line.value;
    AnalyticsLogLine again;
    FUZZ_CHECK(ParseAnalyticsLine(AnalyticsSink::ToJsonLine(record, line.id), again));
    FUZZ_CHECK(again.name == line.name && again.id == line.id && again.value == line.value);
    FUZZ_CHECK(again.parameters.size() == line.parameters.size());
    for (size_t i = 0; i < line.parameters.size(); ++i) {
        FUZZ_CHECK(again.parameters[i].name == line.parameters[i].name);
        FUZZ_CHECK(again.parameters[i].kind == line.parameters[i].kind);
    }
    return 0;
}
