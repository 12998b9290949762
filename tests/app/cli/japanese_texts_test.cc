// The command line speaks Japanese: its help, usage errors, summaries and its own error texts hold
// no English word of ours. What may remain is what a user types or reads as a name: options,
// commands, file names, paths and a few proper names.
#include <functional>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "support/program_drive.h"
#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

// The English words left after options, paths and file names are taken out (what is left of a
// path once the test folder is taken out begins with "/" on POSIX and "\" on Windows).
std::set<std::string> EnglishWords(std::string text, const std::string& folder) {
  for (size_t at; (at = text.find(folder)) != std::string::npos;) text.erase(at, folder.size());
  static const std::regex names(
      "--?[A-Za-z0-9-]+|\\b[A-Za-z]:[^ "
      "]*|[A-Za-z0-9_.]+\\.(txt|TXT|ini|hed|hd2|TMP)|[$~]?[A-Za-z_/."
      "]*/[^ ]*|%[A-Z]+%[^ ]*|\\\\[^ ]*");
  text = std::regex_replace(text, names, " ");
  static const std::set<std::string> allowed = {
      "ver4conv", "setup",   "batch",  "verify", "FILE",    "CSV",      "UTF",
      "DIR",      "Windows", "Shift",  "JIS",    "Enter",   "Ver4",     "Ver",
      "ln",       "PATDAT",  "MAJIRI", "SHITU",  "KISHITU", "SysWOW64", "csv"};
  std::set<std::string> words;
  static const std::regex word("[A-Za-z][A-Za-z0-9_]+");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator();
       ++it) {
    if (!allowed.count(it->str())) words.insert(it->str());
  }
  return words;
}

TEST(JapaneseTextsTest, NoEnglishWordsOfOurs) {
  testing::TestFolder folder;
  folder.Write("data/memo.txt", "memo");
  const std::string system = folder.Native("system");
  const std::vector<std::vector<std::string>> runs = {
      {"--help"},
      {"--version"},
      {},
      {"--bogus"},
      {"--yes", "--no", "A:", "B:"},
      {"--demo", "--yes"},
      {"--keep", "A:", "B:"},
      {"setup", "--show", "--bogus"},
      {"setup", "--ver4-patterns", folder.Native("none"), "--old-patterns", folder.Native("data"),
       "--system-folder", system},
      {"setup", "--ver4-patterns", folder.Native("data"), "--old-patterns", folder.Native("data"),
       "--system-folder", system},
      {"setup", "--show", "--system-folder", system},
      {"--system-folder", system, folder.Native("data"), folder.Native("out")},
      {"--system-folder", system, folder.Native("data"), folder.Native("café")},
      {"--system-folder", system, "Q:\\SITE", "C:\\OUT"},
      {"--demo", folder.Native("demo")},
      {"--demo", folder.Native("data")},
  };
  for (const std::vector<std::string>& args : runs) {
    testing::ProcessResult r = testing::RunProcess(VER4CONV_CLI, args);
    EXPECT_EQ(EnglishWords(r.out + r.err, folder.native()), std::set<std::string>{})
        << ::testing::PrintToString(args) << "\n"
        << r.out << r.err;
  }
}

// The causes of a failed run, ours and the system's, are Japanese too.
TEST(JapaneseTextsTest, CausesOfFailedRunsAreJapanese) {
  struct Case {
    const char* name;
    std::function<void(testing::TestFolder&)> spoil;
  } cases[] = {
      {"a folder stands where an output goes",
       [](testing::TestFolder& f) { f.MakeFolder("c/OUT/N1.txt"); }},
      {"a dictionary is missing", [](testing::TestFolder& f) { f.Remove("c/OLD/KISHITU.TXT"); }},
      {"a dictionary entry is cut short",
       [](testing::TestFolder& f) { f.Write("c/OLD/KISHITU.TXT", "5010,sand\r\n"); }},
      {"no old-release folder is set",
       [](testing::TestFolder& f) { f.Write("system/Patdat.ini", "[PATDAT]\r\n"); }},
  };
  for (const Case& c : cases) {
    testing::TestFolder folder;
    testing::ProgramDrive drive(folder.Native("c"), folder.Native("system"));
    folder.MakeFolder("c/PAT4");
    folder.Write("system/Patdat32.ini",
                 testing::S(drive.Names("[PATDAT]\r\nC:\\PAT4\\\r\n").c_str()));
    folder.Write("system/Patdat.ini", testing::S(drive.Names("[PATDAT]\r\nC:\\OLD\\\r\n").c_str()));
    for (const char* name : {"MAJIRI.TXT", "SHITU.TXT"})
      folder.Write(std::string("c/OLD/") + name, "");
    folder.Write("c/OLD/KISHITU.TXT", "5010,sand                ,    ,    ,    ,  11\r\n");
    folder.Write("c/SITE/X1.TXT", "1,1.50,,sand\r\n");
    c.spoil(folder);
    testing::ProcessResult r =
        testing::RunProcess(VER4CONV_CLI, {"--yes", "--system-folder", folder.Native("system"),
                                           drive.Names("C:\\SITE"), drive.Names("C:\\OUT")});
    EXPECT_NE(r.exit_status, 0) << c.name;
    EXPECT_EQ(EnglishWords(r.out + r.err, folder.native()), std::set<std::string>{})
        << c.name << "\n"
        << r.out << r.err;
  }
}

}  // namespace
}  // namespace ver4conv
