/*
 * Compares the exact text an analytics handler writes to its JSON lines file, with a clock that
 * advances by a fixed step so that the timestamps can be predicted. The tests create a handler,
 * initialize it, send events and then read the whole file back or count the logged errors. They
 * cover appending across two handlers, events sent before the directory is known, and a directory
 * that cannot be created.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "monetization/JsonLinesAnalyticsHandler.h"
#include "support/Fixtures.h"

namespace ragduel::monetization {
namespace {

using services::analytics::AnalyticsParameters;
using namespace std::chrono_literals;

// 2026-12-22T23:06:09.123Z, then one second later at each call.
JsonLinesAnalyticsHandler::Clock SteppingClock() {
  // The time sits behind a shared pointer so that copies of the returned clock advance the same
  // value instead of each keeping its own. A call returns the time first and steps it afterwards:
  // 23:06:09.123, then 23:06:10.123.
  auto next = std::make_shared<std::chrono::system_clock::time_point>(
      std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + 23h + 6min + 9s + 123ms);
  return [next] {
    auto now = *next;
    *next += 1s;
    return now;
  };
}

std::string Read(const std::filesystem::path& path) {
  // Binary mode keeps line ends as they are in the file. A file that cannot be opened yields an
  // empty string, so the comparison fails rather than the read.
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class JsonLinesAnalyticsHandlerTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
  engine::TemporaryDirectory directory{"ragduel-analytics"};
};

TEST_F(JsonLinesAnalyticsHandlerTest, AppendsOneLinePerEventWithOrderedParametersAndUtcTime) {
  {
    // The inner block destroys this handler before the second one opens the same file. The "data"
    // subdirectory is not created by the test.
    JsonLinesAnalyticsHandler handler(engine::DataDirectory{directory.Path() / "data"}, SteppingClock());
    handler.Initialize();
    // The quotes and the line break in the name must come out escaped; a raw line break would
    // split one event over two lines.
    handler.HandleEvent("level_finish", AnalyticsParameters{{"level_number", 12},
                                                            {"level_name", "Quay \"7\"\n"},
                                                            {"level_count", 12},
                                                            {"level_loop", 1},
                                                            {"result", "win"}});
    handler.HandleEvent("video_ads_watch", AnalyticsParameters{});
  }
  // A later run appends; a name that is not UTF-8 is written with a replacement character.
  JsonLinesAnalyticsHandler again(engine::DataDirectory{directory.Path() / "data"}, SteppingClock());
  // The new handler has a new clock, which starts over, so the third line carries the same time as
  // the first.
  again.Initialize();
  // E9 alone is an incomplete UTF-8 sequence. It is expected back as EF BF BD, the encoding of
  // U+FFFD.
  again.HandleEvent("level_start", AnalyticsParameters{{"level_name", std::string("Caf\xE9")}});

  EXPECT_EQ(Read(directory.Path() / "data" / "analytics.jsonl"),
            "{\"name\":\"level_finish\",\"parameters\":{\"level_number\":12,\"level_name\":\"Quay \\\"7\\\"\\n\","
            "\"level_count\":12,\"level_loop\":1,\"result\":\"win\"},\"time\":\"2026-12-22T23:06:09.123Z\"}\n"
            "{\"name\":\"video_ads_watch\",\"parameters\":{},\"time\":\"2026-12-22T23:06:10.123Z\"}\n"
            "{\"name\":\"level_start\",\"parameters\":{\"level_name\":\"Caf\xEF\xBF\xBD\"},"
            "\"time\":\"2026-12-22T23:06:09.123Z\"}\n");
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(JsonLinesAnalyticsHandlerTest, EventsSentBeforeTheDirectoryIsInjectedAreWrittenFirst) {
  JsonLinesAnalyticsHandler handler(SteppingClock());
  handler.Initialize();  // while installing: no directory yet
  handler.HandleEvent("early", AnalyticsParameters{});
  handler.Construct(engine::DataDirectory{directory.Path()});
  handler.HandleEvent("late", AnalyticsParameters{});
  // Read while the handler is still alive, so neither line may wait for its destructor. The times
  // 09.123 and 10.123 show one clock reading per event, in sending order.
  EXPECT_EQ(Read(handler.FilePath()),
            "{\"name\":\"early\",\"parameters\":{},\"time\":\"2026-12-22T23:06:09.123Z\"}\n"
            "{\"name\":\"late\",\"parameters\":{},\"time\":\"2026-12-22T23:06:10.123Z\"}\n");
}

TEST_F(JsonLinesAnalyticsHandlerTest, AnUnusableDirectoryIsOneErrorAndEventsAreDropped) {
  // A regular file cannot have children, so creating "blocker/data" fails whatever rights the user
  // has.
  std::ofstream(directory.Path() / "blocker") << "a file where the directory should be";
  JsonLinesAnalyticsHandler handler(engine::DataDirectory{directory.Path() / "blocker" / "data"}, SteppingClock());
  handler.Initialize();
  handler.HandleEvent("level_start", AnalyticsParameters{{"level_number", 1}});
  handler.HandleEvent("level_start", AnalyticsParameters{{"level_number", 2}});
  // Two events were sent but one error is expected: the failure is not reported again for the
  // second event.
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("blocker"));
}

}  // namespace
}  // namespace ragduel::monetization
