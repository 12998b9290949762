// A run's destination folder whose names the file system remembers: every answer stays the one a
// fresh look at the disk gives, through the run's own changes and changes made beside it. On both
// systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "platform/native_file_system.h"
#include "platform/serialized_file_system.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;
using testing::TestFolder;

Status Write(FileSystem& fs, const std::string& name, const std::string& bytes) {
  std::unique_ptr<WritableFile> file;
  Status s = fs.NewWritableFile(name, &file);
  if (s.ok()) s = file->Append(bytes);
  if (s.ok()) s = file->Close();
  return s;
}

// What the file system says of a name: its length, or why it cannot be used.
std::string Answer(FileSystem& fs, const std::string& name) {
  Status named = fs.CheckName(name);
  if (!named.ok()) return named.ToString();
  return std::to_string(fs.FileLength(name));
}

TEST(RememberedNamesTest, TheRunsOwnChangesKeepEveryAnswerAsOnTheDisk) {
  TestFolder folder;
  folder.Write("SITE/X1.TXT", "x1");
  folder.Write("SITE/n1.TXT", "copied over the old spelling");
  folder.Write("OUT/n1.TXT", "old");
  folder.Write("OUT/x4.txt", "x4");
  folder.Write("OUT/g9.txt", "g9");
  FileSystem& fs = folder.fs();
  std::unique_ptr<RememberedNames> remembered = fs.RememberNames("C:\\OUT\\");

  std::vector<std::string> links;
  ASSERT_TRUE(fs.CopyPlainFiles("C:\\SITE\\", "C:\\OUT\\", &links).ok());
  ASSERT_TRUE(Write(fs, "C:\\OUT\\N1.txt", "new").ok());  // respells n1.TXT
  ASSERT_TRUE(Write(fs, "C:\\OUT\\N4.txt", "n4").ok());   // a file new to the folder
  ASSERT_TRUE(fs.DeleteFile("C:\\OUT\\X4.TXT").ok());     // spelt otherwise on the disk
  ASSERT_TRUE(Write(fs, "C:\\OUT\\G9.TMP", "replaced").ok());
  ASSERT_TRUE(fs.ReplaceFile("C:\\OUT\\G9.TMP", "C:\\OUT\\G9.TXT").ok());
  ASSERT_TRUE(fs.CreateFolder("C:\\OUT\\Sub").ok());

  // The file replaced over g9.txt is spelt as either name, as the system renames.
  std::vector<std::string> spellings = folder.Spellings("OUT");
  for (std::string& name : spellings)
    if (name == "G9.TXT") name = "g9.txt";
  EXPECT_EQ(spellings, (std::vector<std::string>{"N1.txt", "N4.txt", "Sub", "X1.TXT", "g9.txt"}));
  // A file system that remembers nothing answers every name alike. The names new to the folder
  // come first: a remembered entry that is wrong is found out by the operation on it, a missing
  // one is not.
  std::unique_ptr<FileSystem> fresh = NewNativeFileSystem(folder.drives());
  for (const char* name :
       {"C:\\OUT\\n4.TXT", "C:\\OUT\\sub", "C:\\OUT\\N1.TXT", "C:\\OUT\\x1.txt", "C:\\OUT\\n1.txt",
        "C:\\OUT\\X4.TXT", "C:\\OUT\\G9.TMP", "C:\\OUT\\G9.TXT", "C:\\out\\N4.txt"})
    EXPECT_EQ(Answer(fs, name), Answer(*fresh, name)) << name;
  EXPECT_TRUE(fs.IsFolder("C:\\OUT\\SUB"));
  std::string contents;
  ASSERT_TRUE(fs.ReadFile("C:\\OUT\\g9.txt", &contents).ok());
  EXPECT_EQ(contents, "replaced");
}

// Each change is made by "another program" after the folder was read and remembered.
TEST(RememberedNamesTest, ChangesMadeBesideTheRunAreSeen) {
  struct Case {
    const char* what;
    std::function<void(const TestFolder&)> change;
    std::function<void(TestFolder&)> check;
  } cases[] = {
      {"a file removed is not found", [](const TestFolder& f) { f.Remove("OUT/X4.TXT"); },
       [](TestFolder& f) {
         std::string contents;
         EXPECT_FALSE(f.fs().ReadFile("C:\\OUT\\X4.TXT", &contents).ok());
         EXPECT_FALSE(f.fs().Exists("C:\\OUT\\x4.txt"));
       }},
      {"a file respelt is found",
       [](const TestFolder& f) {
         f.Remove("OUT/X1.TXT");
         f.Write("OUT/x1.txt", "respelt");
       },
       [](TestFolder& f) {
         std::string contents;
         ASSERT_TRUE(f.fs().ReadFile("C:\\OUT\\X1.TXT", &contents).ok());
         EXPECT_EQ(contents, "respelt");
       }},
      {"a file added as spelt is found", [](const TestFolder& f) { f.Write("OUT/R30.TXT", "r30"); },
       [](TestFolder& f) { EXPECT_EQ(f.fs().FileLength("C:\\OUT\\R30.TXT"), 3); }},
      {"other folders are not remembered",
       [](const TestFolder& f) { f.Write("OTHER/x7.txt", "x7"); },
       [](TestFolder& f) { EXPECT_EQ(f.fs().FileLength("C:\\OTHER\\X7.TXT"), 2); }},
      {"the spelling of a file gone is not given to the new one",
       [](const TestFolder& f) { f.Remove("OUT/n1.TXT"); },
       [](TestFolder& f) {
         ASSERT_TRUE(Write(f.fs(), "C:\\OUT\\N1.txt", "new").ok());
         EXPECT_EQ(f.Spellings("OUT"), (std::vector<std::string>{"N1.txt", "X1.TXT", "X4.TXT"}));
       }},
      {"a file gone is not deleted in vain",
       [](const TestFolder& f) {
         f.Remove("OUT/n1.TXT");
         f.Write("OUT/N1.TXT", "respelt");
       },
       [](TestFolder& f) {
         EXPECT_TRUE(f.fs().DeleteFile("C:\\OUT\\n1.txt").ok());
         EXPECT_EQ(f.Spellings("OUT"), (std::vector<std::string>{"X1.TXT", "X4.TXT"}));
       }},
      {"the folder respelt is found",
       [](const TestFolder& f) {
         std::filesystem::rename(testing::Path(f.Native("OUT")), testing::Path(f.Native("out")));
       },
       [](TestFolder& f) {
         std::string contents;
         ASSERT_TRUE(f.fs().ReadFile("C:\\OUT\\X1.TXT", &contents).ok());
         EXPECT_EQ(contents, "x1");
         ASSERT_TRUE(Write(f.fs(), "C:\\OUT\\N4.txt", "n4").ok());
         EXPECT_EQ(f.Spellings("out"),
                   (std::vector<std::string>{"N4.txt", "X1.TXT", "X4.TXT", "n1.TXT"}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    folder.Write("OUT/X1.TXT", "x1");
    folder.Write("OUT/X4.TXT", "x4");
    folder.Write("OUT/n1.TXT", "old");
    folder.Write("OTHER/keep.txt", "k");
    std::unique_ptr<RememberedNames> remembered = folder.fs().RememberNames("C:\\OUT");
    ASSERT_EQ(folder.fs().FileLength("C:\\OUT\\X1.TXT"), 2);  // read and remembered
    ASSERT_EQ(folder.fs().FileLength("C:\\OTHER\\KEEP.TXT"), 1);
    c.change(folder);
    c.check(folder);
  }
}

// The threads of a run share the file system, each with files of its own in the remembered
// folder, as the conversions do: what each is told, and what is left, is as for one thread.
TEST(RememberedNamesTest, ThreadsSharingTheFolderKeepItAsOnTheDisk) {
  TestFolder folder;
  constexpr int kThreads = 6, kFiles = 60;
  auto stem = [](int t, int i) { return "X" + std::to_string(t) + "_" + std::to_string(i); };
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kFiles; ++i) folder.Write("OUT/" + stem(t, i) + ".txt", "old");
  std::optional<SerializedFileSystem> serialized;
  FileSystem& fs = SharedBetweenThreads(folder.fs(), &serialized);
  std::unique_ptr<RememberedNames> remembered = fs.RememberNames("C:\\OUT\\");
  std::vector<std::string> failures[kThreads];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      auto fail = [&](const std::string& what) { failures[t].push_back(what); };
      for (int i = 0; i < kFiles; ++i) {
        const std::string name = "C:\\OUT\\" + stem(t, i);
        const std::string bytes = name + " new";
        std::string contents;
        // Respells the old file, then reads, replaces or deletes it under other spellings; each
        // step looks at the thread's earlier files too, while the other threads change theirs.
        if (!Write(fs, name + ".TXT", bytes).ok()) fail("write " + name);
        if (!fs.ReadFile(name + ".txt", &contents).ok() || contents != bytes) fail("read " + name);
        if (i % 3 == 0 && !fs.DeleteFile(name + ".Txt").ok()) fail("delete " + name);
        if (i % 12 == 1 && (!Write(fs, name + ".TMP", "replaced").ok() ||
                            !fs.ReplaceFile(name + ".tmp", name + ".txt").ok()))
          fail("replace " + name);
        for (int j = 0; j <= i; ++j)
          if (fs.Exists("C:\\OUT\\" + stem(t, j) + ".tXt") != (j % 3 != 0))
            fail("exists " + stem(t, j));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<std::string>& failed : failures) EXPECT_TRUE(failed.empty()) << failed[0];

  std::vector<std::string> expected;
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kFiles; ++i)
      if (i % 3 != 0) expected.push_back(stem(t, i) + ".TXT");
  std::vector<std::string> spellings = folder.Spellings("OUT");
  // A file replaced may carry either spelling, as the system renames.
  for (std::string& name : spellings) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t cut = upper.find('_');
    if (cut != std::string::npos && std::atoi(upper.c_str() + cut + 1) % 12 == 1) name = upper;
  }
  std::sort(spellings.begin(), spellings.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(spellings, expected);
  std::unique_ptr<FileSystem> fresh = NewNativeFileSystem(folder.drives());
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = "C:\\OUT\\" + stem(t, i) + ".txt";
      EXPECT_EQ(Answer(fs, name), Answer(*fresh, name)) << name;
    }
}

// Side by side, the runs of a batch each remember a folder of their own and end at any moment,
// while the others look up names in theirs and in the folders beside. A lookup that has just found
// a run's folder still uses it safely when that run ends (under the sanitizers a folder freed
// too early shows), and each answer is the disk's.
TEST(RememberedNamesTest, RunsBesideEachOtherRememberAndForgetTheirFoldersSafely) {
  TestFolder folder;
  constexpr int kRuns = 6, kRounds = 150;
  for (int r = 0; r < kRuns; ++r) folder.Write("OUT" + std::to_string(r) + "/X1.TXT", "x1");
  std::optional<SerializedFileSystem> serialized;
  FileSystem& fs = SharedBetweenThreads(folder.fs(), &serialized);
  std::vector<int> wrong(kRuns, 0);
  std::vector<std::thread> threads;
  for (int r = 0; r < kRuns; ++r) {
    threads.emplace_back([&, r] {
      const std::string own = "C:\\OUT" + std::to_string(r);
      const std::string next = "C:\\OUT" + std::to_string((r + 1) % kRuns);
      for (int i = 0; i < kRounds; ++i) {
        std::unique_ptr<RememberedNames> remembered = fs.RememberNames(own + "\\");
        if (fs.FileLength(own + "\\x1.txt") != 2) ++wrong[r];
        if (fs.FileLength(next + "\\X1.txt") != 2) ++wrong[r];
        if (fs.Exists(next + "\\X9.TXT")) ++wrong[r];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(kRuns, 0));
}

// The folder holding the destinations of a batch, remembered by each run beside the others: the
// folders one run makes, renames and removes there, and its lock file, are seen by every other
// lookup in any letter case, also once that run has ended, as a fresh look at the disk sees them.
TEST(RememberedNamesTest, RunsRememberingOneFolderSeeEachOthersChanges) {
  TestFolder folder;
  folder.MakeFolder("OUT");
  FileSystem& fs = folder.fs();
  std::unique_ptr<RememberedNames> first = fs.RememberNames("C:\\OUT\\");
  std::unique_ptr<RememberedNames> second = fs.RememberNames("C:\\OUT\\");
  ASSERT_FALSE(fs.Exists("C:\\OUT\\SITE1"));  // read and remembered
  bool held = false;
  std::unique_ptr<FolderLock> lock;
  ASSERT_TRUE(fs.TryLockFile("C:\\OUT\\SITE1.ver4conv-lock", &held, &lock).ok());
  ASSERT_TRUE(fs.CreateFolder("C:\\OUT\\SITE1.ver4conv-staging\\").ok());
  ASSERT_TRUE(fs.CreateFolder("C:\\OUT\\SITE2.ver4conv-staging\\").ok());
  ASSERT_TRUE(fs.RenameFolder("C:\\OUT\\SITE1.ver4conv-staging\\", "C:\\OUT\\SITE1\\").ok());
  ASSERT_TRUE(fs.RemoveFolder("C:\\OUT\\site2.VER4CONV-STAGING\\").ok());
  first.reset();
  EXPECT_EQ(folder.Spellings("OUT"), (std::vector<std::string>{"SITE1", "SITE1.ver4conv-lock"}));
  std::unique_ptr<FileSystem> fresh = NewNativeFileSystem(folder.drives());
  for (const char* name : {"C:\\OUT\\site1\\", "C:\\OUT\\Site1.Ver4conv-Staging\\",
                           "C:\\OUT\\site2.ver4conv-staging", "C:\\OUT\\site1.VER4CONV-LOCK"}) {
    EXPECT_EQ(fs.Exists(name), fresh->Exists(name)) << name;
    EXPECT_EQ(fs.IsFolder(name), fresh->IsFolder(name)) << name;
  }
  // A second spelling would be a second folder.
  EXPECT_EQ(fs.CreateFolder("C:\\OUT\\site1\\").ToString(),
            fresh->CreateFolder("C:\\OUT\\site1\\").ToString());
}

// The runs of a batch side by side in the folder of their destinations, which each remembers
// while the others do, a run starting and ending every round: each takes its lock file there,
// makes its staging folder, renames it into place and removes its destination of the round
// before, and between these steps asks of its own names and of names nobody changes, in other
// letter cases. Every answer follows the run's own changes, whatever the others do meanwhile, and
// at the end every answer is a fresh look's.
TEST(RememberedNamesTest, RunsSideBySideInOneFolderKeepItAsOnTheDisk) {
  TestFolder folder;
  folder.MakeFolder("OUT/Kept");
  folder.Write("OUT/kept.txt", "kept");
  // Destinations of earlier batches: reading the folder takes a while, and the runs' changes
  // fall within other runs' reads of it.
  constexpr int kEarlier = 500;
  for (int i = 0; i < kEarlier; ++i) folder.MakeFolder("OUT/earlier" + std::to_string(i));
  std::optional<SerializedFileSystem> serialized;
  FileSystem& fs = SharedBetweenThreads(folder.fs(), &serialized);
  constexpr int kRuns = 6, kRounds = 12;
  auto site = [](int r, int i) { return "Site" + std::to_string(r) + "_" + std::to_string(i); };
  auto upper = [](std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  };
  std::vector<std::vector<std::string>> failures(kRuns);
  std::vector<std::thread> threads;
  for (int r = 0; r < kRuns; ++r) {
    threads.emplace_back([&, r] {
      auto check = [&](bool right, const std::string& what) {
        if (!right) failures[r].push_back(what);
      };
      for (int i = 0; i < kRounds; ++i) {
        std::unique_ptr<RememberedNames> remembered = fs.RememberNames("C:\\OUT\\");
        const std::string name = "C:\\OUT\\" + site(r, i);
        const std::string other = "C:\\OUT\\" + upper(site(r, i));
        bool held = false;
        std::unique_ptr<FolderLock> lock;
        check(fs.TryLockFile(name + ".ver4conv-lock", &held, &lock).ok() && !held, "lock " + name);
        check(fs.Exists(other + ".VER4CONV-LOCK"), "lock file seen " + name);
        check(fs.CreateFolder(name + ".ver4conv-staging\\").ok(), "create " + name);
        check(fs.IsFolder(other + ".VER4CONV-STAGING\\"), "staging seen " + name);
        check(Write(fs, name + ".ver4conv-staging\\X1.TXT", "x1").ok(), "write " + name);
        check(fs.RenameFolder(name + ".ver4conv-staging\\", name + "\\").ok(), "rename " + name);
        check(!fs.Exists(other + ".VER4CONV-STAGING"), "staging gone " + name);
        check(fs.IsFolder(other) && fs.FileLength(other + "\\x1.txt") == 2, "renamed " + name);
        if (i > 0) {
          const std::string before = "C:\\OUT\\" + upper(site(r, i - 1));
          check(fs.RemoveFolder(before + "\\").ok(), "remove " + before);
          check(!fs.Exists(before) && !fs.IsFolder(before), "removed " + before);
        }
        check(fs.IsFolder("C:\\OUT\\KEPT") && fs.FileLength("C:\\out\\KEPT.TXT") == 4,
              "kept names");
        check(!fs.Exists("C:\\OUT\\never.txt"), "missing name");
        lock.reset();
        check(!fs.Exists(other + ".ver4conv-LOCK"), "lock file gone " + name);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<std::string>& failed : failures)
    EXPECT_TRUE(failed.empty()) << failed.size() << " wrong, first: " << failed[0];

  std::vector<std::string> expected = {"Kept", "kept.txt"};
  for (int i = 0; i < kEarlier; ++i) expected.push_back("earlier" + std::to_string(i));
  for (int r = 0; r < kRuns; ++r) expected.push_back(site(r, kRounds - 1));
  std::vector<std::string> spellings = folder.Spellings("OUT");
  std::sort(spellings.begin(), spellings.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(spellings, expected);
  std::unique_ptr<FileSystem> fresh = NewNativeFileSystem(folder.drives());
  for (int r = 0; r < kRuns; ++r)
    for (int i = kRounds - 2; i < kRounds; ++i) {
      const std::string name = "C:\\OUT\\" + upper(site(r, i));
      EXPECT_EQ(fs.IsFolder(name), fresh->IsFolder(name)) << name;
      EXPECT_EQ(Answer(fs, name + "\\X1.txt"), Answer(*fresh, name + "\\X1.txt")) << name;
    }
}

// What another program changed in a remembered folder after it was read: a run that remembers
// the folder anew reads it again, and a lock file is always matched against the disk, so that a
// run never takes a lock of its own beside another run's lock file in another spelling.
TEST(RememberedNamesTest, ANewRunAndTheLockSeeWhatOthersChanged) {
  TestFolder folder;
  folder.MakeFolder("OUT");
  FileSystem& fs = folder.fs();
  std::unique_ptr<RememberedNames> earlier = fs.RememberNames("C:\\OUT\\");
  ASSERT_FALSE(fs.Exists("C:\\OUT\\SITE1"));  // read and remembered
  folder.MakeFolder("OUT/site1");
  std::unique_ptr<RememberedNames> later = fs.RememberNames("C:\\OUT\\");
  EXPECT_TRUE(fs.IsFolder("C:\\OUT\\SITE1"));  // read again
  folder.Write("OUT/site2.ver4conv-lock", "");
  bool held = false;
  std::unique_ptr<FolderLock> lock;
  ASSERT_TRUE(fs.TryLockFile("C:\\OUT\\SITE2.ver4conv-lock", &held, &lock).ok());
  EXPECT_EQ(folder.Spellings("OUT"), (std::vector<std::string>{"site1", "site2.ver4conv-lock"}));
}

TEST(RememberedNamesTest, NothingIsRememberedOnceTheRunIsOver) {
  TestFolder folder;
  folder.Write("OUT/X1.TXT", "x1");
  std::unique_ptr<RememberedNames> remembered = folder.fs().RememberNames("C:\\OUT");
  ASSERT_EQ(folder.fs().FileLength("C:\\OUT\\X9.TXT"), -1);
  remembered.reset();
  folder.Write("OUT/x9.txt", "x9");
  EXPECT_EQ(folder.fs().FileLength("C:\\OUT\\X9.TXT"), 2);
}

TEST(RememberedNamesTest, TwoEntriesOfOneShiftJisFormAreStillAnError) {
  TestFolder folder;
  folder.Write(
      "OUT/\u301C"
      "A.txt",
      "a");
  folder.Write(
      "OUT/\uFF5E"
      "A.txt",
      "b");
  folder.Write("OUT/X1.TXT", "x1");
  const std::string name = S("C:\\OUT\\～A.txt");
  Status outside = folder.fs().CheckName(name);
  ASSERT_FALSE(outside.ok());
  std::unique_ptr<RememberedNames> remembered = folder.fs().RememberNames("C:\\OUT\\");
  EXPECT_EQ(folder.fs().FileLength("C:\\OUT\\X1.TXT"), 2);
  EXPECT_EQ(folder.fs().FileLength(name), -1);
  std::string contents;
  EXPECT_EQ(folder.fs().ReadFile(name, &contents).ToString(), outside.ToString());
  std::unique_ptr<WritableFile> file;
  EXPECT_EQ(folder.fs().NewWritableFile(name, &file).ToString(), outside.ToString());
  EXPECT_EQ(folder.fs().CheckName(name).ToString(), outside.ToString());
}

}  // namespace
}  // namespace ver4conv
