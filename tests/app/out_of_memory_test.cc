// Memory that runs out during a run ends it as any other failure does: an error box in Japanese
// naming the file, the entries already added to the dictionaries listed, the command ready for
// the next run; never the program's end with a text in English, on whichever thread it happens.
#include <gtest/gtest.h>

#include <new>

#include "app/execute_command.h"
#include "app/start_up.h"
#include "support/fake_ui.h"
#include "support/forwarding_file_system.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

const char kSource[] = "C:\\SITE";
const char kDestination[] = "C:\\OUT";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The fault hook: an allocation that fails where the named file is opened, read or copied.
class RunningOutOfMemory : public testing::ForwardingFileSystem {
 public:
  RunningOutOfMemory(FileSystem& target, std::string name)
      : ForwardingFileSystem(target), name_(std::move(name)) {}

  Status ReadFile(const std::string& n, std::string* c) override {
    Throw(n);
    return ForwardingFileSystem::ReadFile(n, c);
  }
  Status NewSequentialFile(const std::string& n, std::unique_ptr<SequentialFile>* f) override {
    Throw(n);
    return ForwardingFileSystem::NewSequentialFile(n, f);
  }
  Status CopyPlainFiles(const std::string& a, const std::string& b,
                        std::vector<std::string>* l) override {
    Throw("copy");
    return ForwardingFileSystem::CopyPlainFiles(a, b, l);
  }

 private:
  void Throw(const std::string& name) {
    if (EndsWith(name, name_)) throw std::bad_alloc();
  }
  std::string name_;
};

TEST(OutOfMemoryTest, ARunThatRunsOutOfMemoryFailsAsAnyOtherAndListsWhatItAdded) {
  testing::MemoryFileSystem base;
  base.LoadNativeFolder(VER4CONV_EXAMPLES "/site", kSource);
  base.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/ver4", "C:\\PATTERNS\\VER4");
  base.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/old", "C:\\PATTERNS\\OLD");
  base.AddFile("C:\\SYSTEM\\Patdat32.ini", "[PATDAT]\r\nC:\\PATTERNS\\VER4\\\r\n");
  base.AddFile("C:\\SYSTEM\\Patdat.ini", "[PATDAT]\r\nC:\\PATTERNS\\OLD\\\r\n");
  struct Case {
    const char* where;  // the end of the name whose use runs out of memory
    int threads;
    const char* named;  // what the error names
    bool after_x1;      // X1 has added its entries by then
  } cases[] = {
      // The run converts in its staging folder beside the destination.
      {"\\OUT.ver4conv-staging\\X6.TXT", 1, "C:\\OUT.ver4conv-staging\\X6.TXT", true},
      {"\\OUT.ver4conv-staging\\X6.TXT", 4, "C:\\OUT.ver4conv-staging\\X6.TXT",
       true},  // on a thread of its own
      {"\\OLD\\L9.txt", 4, "C:\\OUT.ver4conv-staging\\X6.TXT", true},
      {"copy", 1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.where) + " on " + std::to_string(c.threads) + " threads");
    std::unique_ptr<testing::MemoryFileSystem> memory = base.Clone();
    RunningOutOfMemory fs(*memory, c.where);
    testing::FakeUserInterface ui;
    Platform platform{fs, ui, "C:\\SYSTEM"};
    platform.conversion_threads = c.threads;
    AppState state;
    ASSERT_TRUE(StartUp(platform, state));
    ExecuteCommand command(platform, state);
    EXPECT_EQ(command.Run(kSource, kDestination), ExecuteResult::kFailed);
    EXPECT_FALSE(command.running());
    const std::string cause = "メモリが足りないため、変換を続けられません。";
    const std::string box =
        std::string("exclamation|Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム|") +
        "変換中にエラーが発生しました。\n" + c.named + (*c.named ? ": " : "") + cause;
    ASSERT_FALSE(ui.events.empty());
    bool shown = false;
    for (const std::string& event : ui.events) shown = shown || event.rfind(box, 0) == 0;
    EXPECT_TRUE(shown) << ::testing::PrintToString(ui.events);
    EXPECT_EQ(ui.events.back().find("変換が正常に終了しました"), std::string::npos);
    EXPECT_EQ(command.added_entries().empty(), !c.after_x1);
    EXPECT_FALSE(memory->Exists(kDestination));                // a failed run leaves no destination
    EXPECT_FALSE(memory->Exists("C:\\OUT.ver4conv-staging"));  // nor anything beside it
  }
}

}  // namespace
}  // namespace ver4conv
