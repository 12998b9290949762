#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "conversions/x1_output_check.h"
#include "soil/dictionary_memo.h"
#include "support/conversion_fixture.h"
#include "support/forwarding_file_system.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

using testing::S;

class X1Test : public testing::ConversionTest {
 protected:
  X1Test() {
    folder_.Write("OLD/MAJIRI.TXT",
                  " 101," + S("礫混じり") + "            ,    ,    ,    ,    \r\n");
    folder_.Write("OLD/SHITU.TXT", "");
    folder_.Write("OLD/KISHITU.TXT", "5010," + S("砂") + ",,,,\r\n5020," + S("粘土") +
                                         ",,,,\r\n5050," + S("砂礫") + ",,,,\r\n");
    ctx_.old_pattern_folder = "C:\\OLD\\";
    ctx_.system_folder = "C:\\SYS";
    ctx_.dictionary_memo = std::make_shared<DictionaryMemo>();
  }
};

TEST_F(X1Test, OneOrTwoSoilsPerLayer) {
  WriteLines("X1.TXT",
             {"1,1.50,,砂と粘土の互層", "2,1.5,,礫混じり砂", "3,,,砂礫と粘土の互層（風化）",
              "4,2,,砂の互層", "5,3,,砂と粘土互層", "6,4,,"});
  ASSERT_TRUE(ConvertX1(ctx_).ok());
  EXPECT_EQ(Output("N1.txt"),
            Lines({"  1,   1.50,0000005010,0000005020", "  2,    1.5,1010005010,0000000000",
                   "  3,       ,0000005050,0000005020", "  4,      2,0000000000,0000000000",
                   "  5,      3,0000005010,0000000000", "  6,      4,0000000000,0000000000"}));
  EXPECT_EQ(
      Output("N1A.txt"),
      Lines({"  1,   1.50,000,000,5010,000,000,5020", "  2,    1.5,101,000,5010,000,000,0000",
             "  3,       ,000,000,5050,000,000,5020", "  4,      2,000,000,0000,000,000,0000",
             "  5,      3,000,000,5010,000,000,0000", "  6,      4,000,000,0000,000,000,0000"}));
  EXPECT_FALSE(Has("X1.TXT"));
  EXPECT_TRUE(ctx_.added_entries.empty());
}

TEST_F(X1Test, AddedEntriesAreReported) {
  WriteLines("X1.TXT", {"1,1.00,,表土", "2,2.00,,盛土", "3,3.00,,表土"});
  ASSERT_TRUE(ConvertX1(ctx_).ok());
  EXPECT_EQ(Output("N1.txt"),
            Lines({"  1,   1.00,0000002000,0000000000", "  2,   2.00,0000002001,0000000000",
                   "  3,   3.00,0000002000,0000000000"}));
  ASSERT_EQ(ctx_.added_entries.size(), 2u);
  EXPECT_EQ(ctx_.added_entries[1].code, "2001");
  EXPECT_EQ(ctx_.added_entries[1].term, S("盛土"));
}

// A layer's codes are found once per soil text, but an admixture or a quality added on the way
// takes the texts met before apart differently: layers 4 and 6 repeat layers 1 and 2, and get
// the codes the dictionaries give them by then.
TEST_F(X1Test, ALayerMetAgainAfterAnAdditionGetsTheCodesTheDictionariesNowGive) {
  folder_.Write("OLD/MAJIRI.TXT", "");
  folder_.Write("OLD/SHITU.TXT", " 400," + S("火山灰質") + ",,,,\r\n");
  folder_.Write("OLD/KISHITU.TXT", "5001," + S("砂混粘土") + ",,,,\r\n5020," + S("粘土") +
                                       ",,,,\r\n5120," + S("シルト質砂") + ",,,,\r\n");
  WriteLines("X1.TXT", {"1,1,,砂混粘土", "2,2,,シルト質火山灰質砂", "3,3,,砂混じり",
                        "4,4,,砂混粘土", "5,5,,シルト質粘土", "6,6,,シルト質火山灰質砂"});
  ASSERT_TRUE(ConvertX1(ctx_).ok());
  EXPECT_EQ(
      Output("N1A.txt"),
      Lines({"  1,      1,000,000,5001,000,000,0000", "  2,      2,000,400,5120,000,000,0000",
             "  3,      3,200,000,0000,000,000,0000", "  4,      4,200,000,0000,000,000,0000",
             "  5,      5,000,200,5020,000,000,0000", "  6,      6,000,200,2000,000,000,0000"}));
  EXPECT_EQ(Output("N1.txt"),
            Lines({"  1,      1,0000005001,0000000000", "  2,      2,0004005120,0000000000",
                   "  3,      3,2000000000,0000000000", "  4,      4,2000000000,0000000000",
                   "  5,      5,0002005020,0000000000", "  6,      6,0002002000,0000000000"}));
}

// X1 reads the dictionaries under the folder's lock and takes over the entries start-up read
// only when the file holds the very bytes they came from: a dictionary that another program
// changed since start-up, by one entry, is read again.
TEST_F(X1Test, TakesStartUpsEntriesOnlyForTheSameBytes) {
  const std::string at_start_up = folder_.Read("OLD/KISHITU.TXT");
  const std::string changed = at_start_up + "5060," + S("表土") + ",,,,\r\n";
  struct Case {
    std::string bytes;
    const char* code;
  } cases[] = {{at_start_up, "5070"}, {changed, "5060"}};
  for (const Case& c : cases) {
    // Entries the bytes do not give, to tell where X1 took them from.
    std::vector<DictionaryEntry> entries;
    ASSERT_TRUE(
        ParseDictionaryEntries("", at_start_up + "5070," + S("表土") + ",,,,\r\n", &entries).ok());
    ctx_.dictionary_memo->KeepEntries("C:\\OLD\\KISHITU.TXT", at_start_up, entries);
    folder_.Write("OLD/KISHITU.TXT", c.bytes);
    WriteLines("X1.TXT", {"1,1.00,,表土"});
    ctx_.added_entries.clear();
    ASSERT_TRUE(ConvertX1(ctx_).ok());
    EXPECT_EQ(Output("N1.txt"),
              Lines({std::string("  1,   1.00,000000") + c.code + ",0000000000"}));
    EXPECT_TRUE(ctx_.added_entries.empty());
  }
}

// A data set without layers looks nothing up: what start-up kept of the dictionaries is dropped
// with X1, not held through the rest of the run.
TEST_F(X1Test, WithoutLookupsStartUpsEntriesAreDropped) {
  const std::string kishitu = folder_.Read("OLD/KISHITU.TXT");
  std::vector<DictionaryEntry> entries;
  ASSERT_TRUE(ParseDictionaryEntries("", kishitu, &entries).ok());
  ctx_.dictionary_memo->KeepEntries("C:\\OLD\\KISHITU.TXT", kishitu, entries);
  ASSERT_TRUE(ConvertX1(ctx_).ok());  // no X1.TXT
  EXPECT_FALSE(ctx_.dictionary_memo->TakeEntries("C:\\OLD\\KISHITU.TXT", kishitu, &entries));
}

// A Ver4 file saved as UTF-8, or cut inside a character, is refused before its terms reach a
// dictionary or N1.txt; the file stays for the user to save again.
TEST_F(X1Test, TextThatIsNotShiftJisIsRefusedAndAddsNothing) {
  const std::string kishitu = folder_.Read("OLD/KISHITU.TXT");
  // The literals without S() are UTF-8, as the source file is.
  struct Case {
    const char* what;
    std::string bytes;
    const char* cause;
  } cases[] = {
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF"
       "1,0.80,,表土\r\n2,1.50,,泥岩\r\n",
       "BOM"},
      {"UTF-8", "1,0.80,,表土\r\n2,1.50,,泥岩\r\n", "UTF-8"},
      {"UTF-8 that reads as Shift-JIS too", "1,1.00,,粘土\r\n2,2.00,,粘土\r\n", "UTF-8"},
      // Record 2 ends inside シ (0x83 0x56): one lone lead byte.
      {"cut inside a character", S("1,0.80,,表土\r\n2,1.50,,") + "\x83\r\n",
       "2 番目のレコードの 4 番目の欄が、2 バイト文字の途中で切れています"},
      {"bytes of no character", S("1,0.80,,表土\r\n2,1.50,,泥") + "\x80" + S("岩\r\n"),
       "2 番目のレコードの 4 番目の欄"},
  };
  for (const Case& c : cases) {
    folder_.Write("OUT/X1.TXT", c.bytes);
    ctx_.added_entries.clear();
    Status s = ConvertX1(ctx_);
    EXPECT_FALSE(s.ok()) << c.what;
    EXPECT_EQ(s.file(), "C:\\OUT\\X1.TXT") << c.what;
    EXPECT_NE(s.cause().find(S(c.cause)), std::string::npos) << c.what << ": " << s.ToString();
    EXPECT_NE(s.cause().find(S("Shift-JIS で保存し直して")), std::string::npos) << c.what;
    EXPECT_TRUE(Has("X1.TXT")) << c.what;
    EXPECT_TRUE(ctx_.added_entries.empty()) << c.what;
    EXPECT_EQ(folder_.Read("OLD/KISHITU.TXT"), kishitu) << c.what;
  }
}

// The "," after the last soil begins an empty field, and with it no layer.
TEST_F(X1Test, ASurplusCommaOnTheLastLineGivesNoFurtherLayer) {
  WriteLines("X1.TXT", {"1,1.00,,砂,"});
  ASSERT_TRUE(ConvertX1(ctx_).ok());
  EXPECT_EQ(Output("N1.txt"), Lines({"  1,   1.00,0000005010,0000000000"}));
  EXPECT_EQ(Output("N1A.txt"), Lines({"  1,   1.00,000,000,5010,000,000,0000"}));
}

TEST_F(X1Test, WithoutTheOldPatternFolderTheFileStays) {
  ctx_.old_pattern_folder = "";
  WriteLines("X1.TXT", {"1,1.50,,砂"});
  Status s = ConvertX1(ctx_);
  EXPECT_EQ(s.file(), "C:\\SYS\\Patdat.ini");
  EXPECT_TRUE(Has("X1.TXT"));
}

// The dictionaries change only once the last record is converted and its outputs are closed:
// a run that fails before leaves them as they were and reports no addition; one whose dictionary
// cannot be written keeps X1.TXT; a whole run writes each dictionary that gained entries once.
class X1DictionaryWriteTest : public ::testing::Test {
 protected:
  X1DictionaryWriteTest() {
    fs_.AddFile("C:\\OLD\\MAJIRI.TXT", "");
    fs_.AddFile("C:\\OLD\\SHITU.TXT", "");
    fs_.AddFile("C:\\OLD\\KISHITU.TXT", kishitu_);
    fs_.AddFile("C:\\OUT\\X1.TXT", "1,1.00,," + S("表土") + "\r\n2,2.00,," + S("礫混じり盛土") +
                                       "\r\n3,3.00,," + S("貝殻混じり埋土") + "\r\n");
    ctx_.old_pattern_folder = "C:\\OLD\\";
    ctx_.system_folder = "C:\\SYS";
  }
  int Replacements(const std::string& name) const {
    int count = 0;
    for (const testing::FsCall& call : fs_.journal())
      if (call.operation == testing::FsOperation::kReplaceFile && call.other == name &&
          call.status.ok())
        ++count;
    return count;
  }

  const std::string kishitu_ = "5010," + S("砂") + ",,,,\r\n";
  testing::MemoryFileSystem fs_;
  SoilDictionaries dictionaries_;
  ConversionContext ctx_{fs_, "C:\\OUT", dictionaries_};
};

TEST_F(X1DictionaryWriteTest, EachChangedDictionaryIsWrittenOnceAtTheEnd) {
  ASSERT_TRUE(ConvertX1(ctx_).ok());
  EXPECT_EQ(Replacements("C:\\OLD\\KISHITU.TXT"), 1);  // three base soils added
  EXPECT_EQ(Replacements("C:\\OLD\\MAJIRI.TXT"), 1);   // two admixtures added
  EXPECT_EQ(Replacements("C:\\OLD\\SHITU.TXT"), 0);
  EXPECT_EQ(ctx_.added_entries.size(), 5u);
  EXPECT_FALSE(fs_.Contents("C:\\OUT\\X1.TXT"));
}

TEST_F(X1DictionaryWriteTest, FailureBeforeTheEndLeavesTheDictionariesAsTheyWere) {
  fs_.AddFault(testing::Fault::OnNames("N1A.txt", {testing::FsOperation::kClose}));
  EXPECT_EQ(ConvertX1(ctx_).ToString(), "C:\\OUT\\N1A.txt: injected failure");
  EXPECT_EQ(*fs_.Contents("C:\\OLD\\KISHITU.TXT"), kishitu_);
  EXPECT_EQ(*fs_.Contents("C:\\OLD\\MAJIRI.TXT"), "");
  EXPECT_TRUE(ctx_.added_entries.empty());
  EXPECT_TRUE(fs_.Contents("C:\\OUT\\X1.TXT"));
}

TEST_F(X1DictionaryWriteTest, DictionaryThatCannotBeWrittenKeepsX1AndReportsOnlyWhatWasWritten) {
  fs_.AddFault(testing::Fault::OnNames("KISHITU.TMP", {testing::FsOperation::kReplaceFile}));
  EXPECT_EQ(ConvertX1(ctx_).file(), "C:\\OLD\\KISHITU.TMP");
  EXPECT_EQ(*fs_.Contents("C:\\OLD\\KISHITU.TXT"), kishitu_);
  EXPECT_FALSE(fs_.Contents("C:\\OLD\\KISHITU.TMP"));
  // MAJIRI.TXT came first and holds its additions; only they are reported.
  ASSERT_EQ(ctx_.added_entries.size(), 2u);
  EXPECT_EQ(ctx_.added_entries[0].dictionary, "MAJIRI.TXT");
  EXPECT_EQ(ctx_.added_entries[1].dictionary, "MAJIRI.TXT");
  EXPECT_TRUE(fs_.Contents("C:\\OUT\\X1.TXT"));
}

// Someone tidies the shared folder while the run converts X1: its lock no longer keeps other
// runs out, so it writes no dictionary and keeps X1.TXT.
TEST_F(X1DictionaryWriteTest, ALockFileDeletedDuringTheConversionAddsNothing) {
  class DeletingLockFile : public testing::ForwardingFileSystem {
   public:
    explicit DeletingLockFile(FileSystem& fs) : ForwardingFileSystem(fs), lock_holder_(fs) {}
    Status NewWritableFile(const std::string& n, std::unique_ptr<WritableFile>* f) override {
      if (n == "C:\\OUT\\N1A.txt") {
        EXPECT_TRUE(lock_holder_.DeleteFile("C:\\OLD\\VER4CONV.LCK").ok());
      }
      return ForwardingFileSystem::NewWritableFile(n, f);
    }

   private:
    FileSystem& lock_holder_;
  } fs(fs_);
  ConversionContext ctx(fs, "C:\\OUT", dictionaries_);
  ctx.old_pattern_folder = "C:\\OLD\\";
  ctx.system_folder = "C:\\SYS";
  Status s = ConvertX1(ctx);
  EXPECT_EQ(s.file(), "C:\\OLD\\VER4CONV.LCK");
  EXPECT_EQ(*fs_.Contents("C:\\OLD\\KISHITU.TXT"), kishitu_);
  EXPECT_EQ(*fs_.Contents("C:\\OLD\\MAJIRI.TXT"), "");
  EXPECT_TRUE(ctx.added_entries.empty());
  EXPECT_TRUE(fs_.Contents("C:\\OUT\\X1.TXT"));
}

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// X1's outputs as the check before the dictionaries reads them: a line per record in each, and
// every code (but "000" and "0000") in its dictionary as held.
TEST_F(X1DictionaryWriteTest, OutputsAreCheckedForLinesPerRecordAndKnownCodes) {
  const std::string known = "  1,   1.00,000,000,5010,000,000,0000\r\n";
  struct Case {
    const char* what;
    std::string n1, n1a;
    int records;
    std::string error;  // empty: passes
  } cases[] = {
      {"whole", known, known, 1, ""},
      {"a line too many in N1.txt", known + known, known, 1,
       "C:\\OUT\\N1.txt: " + S("X1.TXT の 1 レコードに対して N1.txt は 2 行です")},
      {"a line short in N1A.txt", known, "", 1,
       "C:\\OUT\\N1A.txt: " + S("X1.TXT の 1 レコードに対して N1A.txt は 0 行です")},
      {"an unknown code of the second soil", known, "  1,   1.00,000,000,5010,000,000,2007\r\n", 1,
       "C:\\OUT\\N1A.txt: " + S("KISHITU.TXT にコード 2007 がありません (N1A.txt の 1 行目)")},
      {"an unknown admixture", known, "  1,   1.00,201,000,5010,000,000,0000\r\n", 1,
       "C:\\OUT\\N1A.txt: " + S("MAJIRI.TXT にコード 201 がありません (N1A.txt の 1 行目)")},
      // Read in pieces of 64 KiB: lines run across them, a CR LF too.
      {"files larger than a piece", Repeated(known, 3000), Repeated(known, 3000), 3000, ""},
      {"a line count past a piece", Repeated(known, 3001), Repeated(known, 3000), 3000,
       "C:\\OUT\\N1.txt: " + S("X1.TXT の 3000 レコードに対して N1.txt は 3001 行です")},
      {"a CR LF across two pieces", known + known,
       std::string(65535, 'x') + "\r\n  2,   1.00,201,000,5010,000,000,0000", 2,
       "C:\\OUT\\N1A.txt: " + S("MAJIRI.TXT にコード 201 がありません (N1A.txt の 2 行目)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs_.AddFile("C:\\OUT\\N1.txt", c.n1);
    fs_.AddFile("C:\\OUT\\N1A.txt", c.n1a);
    OldSoilDictionaries dictionaries(fs_, "C:\\OLD\\", "C:\\SYS\\Patdat.ini");
    Status s = CheckX1Outputs(ctx_, dictionaries, c.records);
    EXPECT_EQ(s.ok() ? "" : s.ToString(), c.error);
  }
}

// Beside other runs of a batch, X1 converts before its turn at the lock and keeps that work only
// when the lock finds the dictionaries holding the very bytes it read and nothing was to be
// added. Whatever happened between (another writer, or an earlier data set, changed a
// dictionary; the text needs an addition of its own; the lock is refused), the outcome is the one
// of X1 converted under the lock once the change was made, as one after another.
TEST(X1AheadOfTurnTest, GivesWhatConvertingInTurnGivesWhateverChangedMeanwhile) {
  const std::string kishitu = "5010," + S("砂") + ",,,,\r\n5020," + S("粘土") + ",,,,\r\n5120," +
                              S("シルト質砂") + ",,,,\r\n";
  auto add = [](SoilDictionary dictionary, const char* term) {
    return [=](testing::MemoryFileSystem& fs) {
      std::string code;
      ASSERT_TRUE(AddDictionaryEntry(fs, "C:\\OLD\\", dictionary, S(term), &code).ok());
    };
  };
  struct Case {
    const char* name;
    std::string x1;
    // Made just before the lock, or before X1 when it converts in turn.
    std::function<void(testing::MemoryFileSystem&)> change;
    bool lock_refused;
    bool kept;  // the work ahead stands: N1.txt written once
  } cases[] = {
      {"nothing changed", S("1,1.00,,礫混じり砂\r\n2,2.00,,砂と粘土の互層\r\n"), nullptr, false,
       true},
      // Same size, other codes; the depth too wide for its field tells its notice once.
      {"rewritten in place", S("1,123456789.5,,砂\r\n"),
       [&](testing::MemoryFileSystem& fs) {
         std::string changed = kishitu;
         changed[3] = '1';
         fs.AddFile("C:\\OLD\\KISHITU.TXT", changed);
       },
       false, false},
      {"an earlier data set added the term", S("1,1.00,,表土\r\n"),
       add(SoilDictionary::kKishitu, "表土"), false, false},
      // Found ahead without an addition, but the quality added now comes first in file order.
      {"an earlier addition changes what is found", S("1,1,,シルト質火山灰質砂\r\n"),
       add(SoilDictionary::kShitu, "シルト質"), false, false},
      {"its own text needs an addition", S("1,1.00,,盛土\r\n2,2.00,,砂\r\n"), nullptr, false,
       false},
      {"the lock is refused", S("1,1.00,,砂\r\n"), nullptr, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto outcome = [&](bool ahead, int* n1_opened) {
      testing::MemoryFileSystem fs;
      fs.AddFile("C:\\OLD\\MAJIRI.TXT", " 101," + S("礫混じり") + ",,,,\r\n");
      fs.AddFile("C:\\OLD\\SHITU.TXT", " 400," + S("火山灰質") + ",,,,\r\n");
      fs.AddFile("C:\\OLD\\KISHITU.TXT", kishitu);
      fs.AddFile("C:\\OUT\\X1.TXT", c.x1);
      if (c.lock_refused)
        fs.AddFault(testing::Fault::NthCall(1, {testing::FsOperation::kLockFolder}));
      SoilDictionaries dictionaries;
      ConversionContext ctx(fs, "C:\\OUT", dictionaries);
      ctx.old_pattern_folder = "C:\\OLD\\";
      ctx.system_folder = "C:\\SYS";
      ctx.dictionary_memo = std::make_shared<DictionaryMemo>();
      ctx.threads = 2;
      ctx.x1_ahead_of_turn = ahead;
      if (c.change && !ahead) c.change(fs);
      ctx.at_point = [&](const char* point) {
        if (c.change && std::string(point) == "x1-ahead") c.change(fs);
      };
      std::vector<std::string> got = {ConvertX1(ctx).ToString()};
      for (const char* file : {"C:\\OUT\\N1.txt", "C:\\OUT\\N1A.txt", "C:\\OUT\\X1.TXT",
                               "C:\\OLD\\MAJIRI.TXT", "C:\\OLD\\SHITU.TXT", "C:\\OLD\\KISHITU.TXT"})
        got.push_back(fs.Contents(file).value_or("(none)"));
      for (const AddedEntry& e : ctx.added_entries)
        got.push_back(e.dictionary + " " + e.code + " " + e.term);
      for (const std::string& notice : ctx.notices) got.push_back(notice);
      // What the check after the run takes from the memo instead of reading them apart.
      for (const char* name : {"C:\\OLD\\MAJIRI.TXT", "C:\\OLD\\SHITU.TXT", "C:\\OLD\\KISHITU.TXT"})
        got.push_back(ctx.dictionary_memo->CodesOf(name, *fs.Contents(name)) ? "known" : "-");
      *n1_opened = 0;
      for (const std::string& name : fs.NamesOf(testing::FsOperation::kNewWritableFile))
        if (name == "C:\\OUT\\N1.txt") ++*n1_opened;
      return got;
    };
    int in_turn_opened = 0, ahead_opened = 0;
    const std::vector<std::string> in_turn = outcome(false, &in_turn_opened);
    EXPECT_EQ(outcome(true, &ahead_opened), in_turn);
    EXPECT_EQ(ahead_opened, c.kept ? 1 : 2);
  }
}

}  // namespace
}  // namespace ver4conv
