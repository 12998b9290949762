#include "soil/soil_description.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/serialized_file_system.h"
#include "soil/held_dictionary.h"
#include "support/folder_lock_probe.h"
#include "support/forwarding_file_system.h"
#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

std::string Padded(const std::string& name) {
  return name + std::string(name.size() < 20 ? 20 - name.size() : 0, ' ');
}
// A line as the old release writes it (MAJIRI.TXT and SHITU.TXT codes have a blank in front).
std::string Line(const char* code, const char* name) {
  std::string c = code;
  return (c.size() == 3 ? " " : "") + c + "," + Padded(S(name)) + ",    ,    ,    ,  10\r\n";
}
// A line this system adds.
std::string Added(const char* code, const char* name) {
  std::string c = code;
  return (c.size() == 3 ? " " : "") + c + "," + Padded(S(name)) + ",    ,    ,    ,    \r\n";
}

class SoilDescriptionTest : public ::testing::Test {
 protected:
  SoilDescriptionTest() {
    Open();
    Write("MAJIRI.TXT", Line("101", "礫混じり") + Line("400", "有機物混じり"));
    Write("SHITU.TXT", Line("101", "砂質") + Line("400", "火山灰質"));
    Write("KISHITU.TXT", Line("1010", "表土") + Line("5010", "砂") + Line("5020", "粘土") +
                             Line("5030", "シルト") + Line("5040", "細砂") +
                             Line("5120", "シルト質砂") + Line("5210", "ローム（関東）") +
                             Line("6000", "埋土"));
  }
  // A dictionary changed between runs: the run so far ends, writing its additions, and the next
  // one reads the dictionaries afresh.
  void Write(const char* name, const std::string& bytes) {
    WriteChanges();
    dictionaries_.reset();
    folder_.Write(std::string("OLD/") + name, bytes);
    Open();
  }
  // The dictionaries as a run holds them: the folder's lock taken before the first lookup.
  void Open() {
    dictionaries_.emplace(folder_.fs(), "C:\\OLD\\", "C:\\SYS\\Patdat.ini");
    (void)dictionaries_->TakeLock();
  }
  // The file with the additions so far written.
  std::string Read(const char* name) {
    WriteChanges();
    return folder_.Read(std::string("OLD/") + name);
  }
  void WriteChanges() {
    Status s = dictionaries_->WriteChanges();
    EXPECT_TRUE(s.ok()) << s.ToString();
  }

  // The codes of one text, as "majiri shitu kishitu".
  std::string Convert(const char* text, SoilCodeMemo* memo = nullptr) {
    SoilDescription d;
    d.ComponentCount = 1;
    d.SoilComponents = {S(text), ""};
    Status s = ConvertSoilDescription(*dictionaries_, d, memo);
    EXPECT_TRUE(s.ok()) << s.ToString();
    EXPECT_EQ(d.MajiriCodes[1] + d.ShituCodes[1] + d.KishituCodes[1], "0000000000");
    return d.MajiriCodes[0] + " " + d.ShituCodes[0] + " " + d.KishituCodes[0];
  }

  testing::TestFolder folder_;
  std::optional<OldSoilDictionaries> dictionaries_;
};

TEST_F(SoilDescriptionTest, KnownTermsGiveTheirCodes) {
  const std::string kishitu = Read("KISHITU.TXT");
  struct Case {
    const char* text;
    const char* codes;
  } cases[] = {
      {"砂", "000 000 5010"},          // a base soil whose key is the whole text
      {"礫混じり砂", "101 000 5010"},  // admixture with "じり"
      {"礫混り砂", "101 000 5010"},    // admixture with "り"
      {"砂質シルト", "000 101 5030"},  // quality, then the base soil
      {"シルト質砂", "000 000 5120"},  // a compound of step C ends the work
      {"ローム", "000 000 5210"},      // matched by the text before "（"
      {"", "000 000 0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.text), c.codes) << c.text;
  EXPECT_EQ(Read("KISHITU.TXT"), kishitu);  // nothing was added
}

// Only codes 5000 to 5499 are searched for base soils: a name at 4999 or 5500 is not found
// and the term is added as new.
TEST_F(SoilDescriptionTest, BaseSoilSearchRangeEndsAt5499) {
  Write("KISHITU.TXT",
        Line("4999", "礫") + Line("5000", "砂") + Line("5499", "粘土") + Line("5500", "シルト"));
  struct Case {
    const char* text;
    const char* codes;
  } cases[] = {
      {"砂", "000 000 5000"},
      {"粘土", "000 000 5499"},
      {"シルト", "000 000 2000"},
      {"礫", "000 000 2001"},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.text), c.codes) << c.text;
}

TEST_F(SoilDescriptionTest, TextBeforeAnAdmixtureStaysAndTheRestIsConverted) {
  // 細かい礫混じり砂 leaves 細かい砂, which no key equals: it becomes a new base soil.
  EXPECT_EQ(Convert("細かい礫混じり砂"), "101 000 2000");
  // 礫混 followed by neither suffix keeps only the text in front of it: nothing.
  EXPECT_EQ(Convert("礫混ぜ砂"), "101 000 0000");
  EXPECT_EQ(Read("KISHITU.TXT"),
            Line("1010", "表土") + Added("2000", "細かい砂") + Line("5010", "砂") +
                Line("5020", "粘土") + Line("5030", "シルト") + Line("5040", "細砂") +
                Line("5120", "シルト質砂") + Line("5210", "ローム（関東）") + Line("6000", "埋土"));
}

// A text's codes are kept only while nothing is added: here an admixture added for another text
// takes the text apart differently from then on.
TEST_F(SoilDescriptionTest, KeptCodesAreForgottenOnceAnEntryIsAdded) {
  Write("KISHITU.TXT", Line("5001", "砂混粘土"));
  SoilCodeMemo memo;
  EXPECT_EQ(Convert("砂混粘土", &memo), "000 000 5001");
  EXPECT_EQ(Convert("砂混粘土", &memo), "000 000 5001");
  EXPECT_EQ(Convert("砂混じり", &memo), "200 000 0000");
  EXPECT_EQ(Convert("砂混粘土", &memo), "200 000 0000");
  EXPECT_EQ(Convert("砂混粘土"), "200 000 0000");
}

// A quality added takes a kept text apart differently too: 砂質 and 火山灰質 let it end in the
// compound シルト質砂; the quality シルト質, added before 火山灰質, is found first from then on.
TEST_F(SoilDescriptionTest, KeptCodesAreForgottenOnceAQualityIsAdded) {
  Write("KISHITU.TXT", Line("5020", "粘土") + Line("5120", "シルト質砂"));
  SoilCodeMemo memo;
  EXPECT_EQ(Convert("シルト質火山灰質砂", &memo), "000 400 5120");
  EXPECT_EQ(Convert("シルト質粘土", &memo), "000 200 5020");
  EXPECT_EQ(Convert("シルト質火山灰質砂", &memo), "000 200 2000");
  EXPECT_EQ(Convert("シルト質火山灰質砂"), "000 200 2000");  // the base soil added for 火山灰質砂
}

// A base soil added (outside the range the lookups search) changes no kept text's codes, and a
// text that takes the base soil added for it is kept like any other.
TEST_F(SoilDescriptionTest, KeptCodesHoldWhenABaseSoilIsAdded) {
  SoilCodeMemo memo;
  const char* texts[] = {"礫混じり砂", "泥岩", "砂質シルト", "礫混じり砂", "泥岩",
                         "砂質シルト", "頁岩", "泥岩",       "礫混じり砂"};
  const char* codes[] = {"101 000 5010", "000 000 2000", "000 101 5030",
                         "101 000 5010", "000 000 2000", "000 101 5030",
                         "000 000 2001", "000 000 2000", "101 000 5010"};
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(Convert(texts[i], &memo), codes[i]) << texts[i];
}

TEST_F(SoilDescriptionTest, NewAdmixtureAndQualityTermsAreAdded) {
  Write("MAJIRI.TXT", Line("101", "砂混じり"));
  EXPECT_EQ(Convert("礫混じり砂"), "200 000 5010");
  EXPECT_EQ(Convert("礫混り砂"), "200 000 5010");    // 礫混 of the term just added is found
  EXPECT_EQ(Convert("貝殻混じり"), "201 000 0000");  // an admixture alone: nothing else
  EXPECT_EQ(Read("MAJIRI.TXT"),
            Line("101", "砂混じり") + Added("200", "礫混じり") + Added("201", "貝殻混じり"));

  Write("MAJIRI.TXT", Line("101", "砂混じり"));
  EXPECT_EQ(Convert("礫混り砂"), "200 000 5010");
  EXPECT_EQ(Read("MAJIRI.TXT"), Line("101", "砂混じり") + Added("200", "礫混り"));

  Write("SHITU.TXT", Line("400", "火山灰質"));
  EXPECT_EQ(Convert("砂質シルト"), "000 200 5030");
  EXPECT_EQ(Read("SHITU.TXT"), Added("200", "砂質") + Line("400", "火山灰質"));
  // The term just added is found by the next lookup.
  EXPECT_EQ(Convert("砂質シルト"), "000 200 5030");
}

// Of two known terms in one text, the one whose key comes first in the dictionary wins, wherever
// the other stands in the text.
TEST_F(SoilDescriptionTest, OfTwoKnownTermsTheFirstInFileOrderWins) {
  Write("MAJIRI.TXT", Line("101", "礫混じり") + Line("102", "砂混じり"));
  Write("SHITU.TXT", Line("101", "砂質") + Line("102", "礫質"));
  EXPECT_EQ(Convert("砂混じり礫混じり粘土").substr(0, 3), "101");
  EXPECT_EQ(Convert("礫質砂質粘土").substr(4, 3), "101");
}

// An admixture "混" without "じり" or "り" gives no term; the text is converted as it stands.
TEST_F(SoilDescriptionTest, MixWithoutSuffixAddsNoAdmixture) {
  const std::string majiri = Read("MAJIRI.TXT");
  EXPECT_EQ(Convert("混合土"), "000 000 2000");
  EXPECT_EQ(Read("MAJIRI.TXT"), majiri);
}

TEST_F(SoilDescriptionTest, QualityTermIsTakenOutOfTheMiddle) {
  // No compound of step C occurs in 細砂質粘土; 砂質 is taken out and 細粘土 is left, which only
  // shorter keys match: it is added as a new base soil.
  EXPECT_EQ(Convert("細砂質粘土"), "000 101 2000");
  EXPECT_NE(Read("KISHITU.TXT").find(Added("2000", "細粘土")), std::string::npos);
}

// Added base soils lie outside the search range of the lookups; a term met again takes the code
// added for it before, so a repeated soil adds one line, not one per layer or per run.
TEST_F(SoilDescriptionTest, AddedBaseSoilIsFoundAgain) {
  EXPECT_EQ(Convert("表土"), "000 000 2000");
  EXPECT_EQ(Convert("表土"), "000 000 2000");
  EXPECT_EQ(Convert("粘粘粘粘粘粘粘粘粘粘粘粘"), "000 000 2001");  // stored cut to 20 bytes
  EXPECT_EQ(Convert("粘粘粘粘粘粘粘粘粘粘粘粘"), "000 000 2001");
  EXPECT_EQ(Convert("盛土,旧"), "000 000 2002");  // stored as made safe
  EXPECT_EQ(Convert("盛土,旧"), "000 000 2002");
  EXPECT_EQ(dictionaries_->added().size(), 3u);
  EXPECT_EQ(dictionaries_->added()[2].term, S("盛土，旧"));

  // The first of two equal names in file order; names outside 2000 to 3999 do not count.
  Write("KISHITU.TXT", Line("1010", "表土") + Line("2007", "表土") + Line("2003", "表土") +
                           Line("4000", "礫土") + Line("5010", "砂"));
  EXPECT_EQ(Convert("表土"), "000 000 2007");
  EXPECT_EQ(Convert("礫土"), "000 000 2004");
  EXPECT_EQ(Convert("表土"), "000 000 2007");
}

TEST_F(SoilDescriptionTest, LongestKeyWinsAndTheEarlierOnEqualLength) {
  Write("KISHITU.TXT", Line("5010", "砂") + Line("5020", "細砂") + Line("5030", "中砂") +
                           Line("5040", "砂（再）") + Line("5050", "細砂（再）"));
  SoilDescription d;
  EXPECT_EQ(Convert("細砂"), "000 000 5020");
}

TEST_F(SoilDescriptionTest, SecondComponentFindsTheFirstOnesAdditions) {
  Write("MAJIRI.TXT", "");
  SoilDescription d;
  d.ComponentCount = 2;
  d.SoilComponents = {S("礫混じり砂"), S("礫混じり粘土")};
  ASSERT_TRUE(ConvertSoilDescription(*dictionaries_, d).ok());
  EXPECT_EQ(d.MajiriCodes[0] + d.ShituCodes[0] + d.KishituCodes[0], "2000005010");
  EXPECT_EQ(d.MajiriCodes[1] + d.ShituCodes[1] + d.KishituCodes[1], "2000005020");
  EXPECT_EQ(Read("MAJIRI.TXT"), Added("200", "礫混じり"));
  ASSERT_EQ(dictionaries_->added().size(), 1u);
  EXPECT_EQ(dictionaries_->added()[0].dictionary, "MAJIRI.TXT");
  EXPECT_EQ(dictionaries_->added()[0].code, "200");
}

// Codes of zeros for every soil would be wrong data: without the dictionaries the record fails.
// The last guard: a term that is not Shift-JIS reaches no dictionary, whichever file it came from
// (a base soil, an admixture and a quality term, each cut inside a character or of bytes of no
// character).
TEST_F(SoilDescriptionTest, ATermThatIsNotShiftJisIsNeverAdded) {
  const std::string majiri = Read("MAJIRI.TXT"), shitu = Read("SHITU.TXT"),
                    kishitu = Read("KISHITU.TXT");
  const std::string texts[] = {S("シルト") + "\x83", S("泥") + "\x80" + S("混じり砂"),
                               "\xA0" + S("質砂"), "\xEF\xBB\xBF" + S("粘土")};
  for (const std::string& text : texts) {
    SoilDescription d;
    d.SoilComponents = {text, ""};
    Status s = ConvertSoilDescription(*dictionaries_, d);
    EXPECT_FALSE(s.ok()) << ::testing::PrintToString(text);
    EXPECT_NE(s.cause().find(S("Shift-JIS として正しくない")), std::string::npos) << s.ToString();
  }
  EXPECT_EQ(Read("MAJIRI.TXT"), majiri);
  EXPECT_EQ(Read("SHITU.TXT"), shitu);
  EXPECT_EQ(Read("KISHITU.TXT"), kishitu);
}

TEST_F(SoilDescriptionTest, MissingSettingOrDictionaryIsAnError) {
  OldSoilDictionaries unset(folder_.fs(), "", "C:\\SYS\\Patdat.ini");
  SoilDescription d;
  d.SoilComponents = {S("砂"), ""};
  Status s = ConvertSoilDescription(unset, d);
  EXPECT_EQ(s.file(), "C:\\SYS\\Patdat.ini");
  d.SoilComponents = {"", ""};
  EXPECT_TRUE(ConvertSoilDescription(unset, d).ok());  // an empty text needs no dictionary

  folder_.Remove("OLD/SHITU.TXT");
  d.SoilComponents = {S("砂"), ""};
  s = ConvertSoilDescription(*dictionaries_, d);
  EXPECT_EQ(s.ToString(), "C:\\OLD\\SHITU.TXT: " + testing::MissingFileCause());
}

// A dictionary whose last entry is cut short fails every lookup of it, whether the dictionaries
// are read one after another or side by side (which only a large one is).
TEST_F(SoilDescriptionTest, ADictionaryCutShortFailsItsLookups) {
  const std::string majiri = Read("MAJIRI.TXT");
  std::string large = majiri;
  for (int code = 1000; code < 2600; ++code) large += Line(std::to_string(code).c_str(), "パッド");
  ASSERT_GE(large.size(), kBytesWorthAThread);
  for (auto [threads, bytes] : {std::pair{1, majiri}, {3, majiri}, {3, large}}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads, " << bytes.size() << " bytes");
    folder_.Write("OLD/MAJIRI.TXT", bytes + " 999,X");
    SerializedFileSystem fs(folder_.fs());
    OldSoilDictionaries dictionaries(fs, "C:\\OLD\\", "C:\\SYS\\Patdat.ini", {}, threads);
    SoilDescription d;
    d.SoilComponents = {S("砂"), ""};
    Status s = ConvertSoilDescription(dictionaries, d);
    EXPECT_EQ(s.file(), "C:\\OLD\\MAJIRI.TXT");
    EXPECT_NE(s.cause().find(S("途中で切れています")), std::string::npos) << s.ToString();
  }
}

// Between a run's lookups and its additions no other run may extend the dictionaries, or an
// addition is lost or a code handed out twice: the lock is held from TakeLock to ReleaseLock, and
// a dictionary read before it was taken gains nothing.
TEST_F(SoilDescriptionTest, FolderIsHeldFromTakeLockUntilReleaseAndWaitingIsTold) {
  dictionaries_.reset();                         // the fixture's run ends
  testing::BusyLockFileSystem fs(folder_.fs());  // as if another run held the folder at first
  std::vector<std::string> told;
  OldSoilDictionaries dictionaries(fs, "C:\\OLD\\", "C:\\SYS\\Patdat.ini",
                                   [&](const std::string& folder, bool waiting) {
                                     told.push_back(folder + (waiting ? " waits" : " goes on"));
                                   });
  SoilDescription d;
  d.SoilComponents = {S("砂"), ""};
  ASSERT_TRUE(ConvertSoilDescription(dictionaries, d).ok());  // a lookup takes no lock
  EXPECT_FALSE(testing::FolderHeldForOthers(folder_, "C:\\OLD\\"));
  ASSERT_TRUE(dictionaries.TakeLock().ok());
  EXPECT_TRUE(testing::FolderHeldForOthers(folder_, "C:\\OLD\\"));
  d.SoilComponents = {S("新土"), ""};
  Status s = ConvertSoilDescription(dictionaries, d);
  EXPECT_FALSE(s.ok());  // KISHITU.TXT was read before the lock
  EXPECT_EQ(s.file(), "C:\\OLD\\VER4CONV.LCK");
  EXPECT_TRUE(dictionaries.added().empty());
  dictionaries.ReleaseLock();
  EXPECT_FALSE(testing::FolderHeldForOthers(folder_, "C:\\OLD\\"));
  // Taken once: told once that it waits and once that it goes on.
  EXPECT_EQ(told, (std::vector<std::string>{"C:\\OLD\\ waits", "C:\\OLD\\ goes on"}));
}

// A file system on which the copy of a dictionary, read back, has lost its last line or has the
// first byte of its first name changed: a disk that did not keep what was written.
class DamagingCopyFileSystem : public testing::ForwardingFileSystem {
 public:
  enum Damage { kLastLineLost, kFirstNameChanged };
  DamagingCopyFileSystem(FileSystem& fs, Damage damage)
      : ForwardingFileSystem(fs), damage_(damage) {}
  Status ReadFile(const std::string& name, std::string* contents) override {
    Status s = ForwardingFileSystem::ReadFile(name, contents);
    if (!s.ok() || name.size() <= 4 || name.compare(name.size() - 4, 4, ".TMP") != 0) return s;
    if (damage_ == kLastLineLost)
      contents->resize(contents->rfind("\r\n", contents->size() - 3) + 2);
    else
      (*contents)[contents->find(',') + 1] = '#';
    return s;
  }

 private:
  Damage damage_;
};

// The shared dictionary is replaced only by a copy that reads back as the entries the run held,
// whether the dictionaries are written one after another or side by side, and whether the copy
// is read as entries after it is written or, for a large one, while it is written or before
// (prepared while the run checks its outputs).
TEST_F(SoilDescriptionTest, ACopyThatReadsBackOtherwiseLeavesTheDictionaryAsItWas) {
  std::string large = Read("KISHITU.TXT");
  for (int code = 6000; large.size() < kBytesWorthAThread; ++code)
    large += std::to_string(code) + ",T" + std::to_string(code) + ",,,,\r\n";
  dictionaries_.reset();  // the fixture's run ends; each run below takes the lock itself
  for (const std::string& kishitu : {Read("KISHITU.TXT"), large})
    for (int threads : {1, 3})
      for (bool prepared : {false, true})
        for (auto damage :
             {DamagingCopyFileSystem::kLastLineLost, DamagingCopyFileSystem::kFirstNameChanged}) {
          SCOPED_TRACE(::testing::Message() << damage << " on " << threads << " threads, "
                                            << kishitu.size() << " bytes, prepared " << prepared);
          folder_.Write("OLD/KISHITU.TXT", kishitu);
          DamagingCopyFileSystem damaging(folder_.fs(), damage);
          SerializedFileSystem fs(damaging);
          OldSoilDictionaries dictionaries(fs, "C:\\OLD\\", "C:\\SYS\\Patdat.ini", {}, threads);
          ASSERT_TRUE(dictionaries.TakeLock().ok());
          SoilDescription d;
          d.SoilComponents = {S("新土"), ""};
          ASSERT_TRUE(ConvertSoilDescription(dictionaries, d).ok());
          if (prepared) dictionaries.PrepareChanges();
          Status s = dictionaries.WriteChanges();
          EXPECT_EQ(s.file(), "C:\\OLD\\KISHITU.TXT");
          EXPECT_FALSE(s.ok());
          EXPECT_EQ(folder_.Read("OLD/KISHITU.TXT"), kishitu);
          EXPECT_FALSE(folder_.Has("OLD/KISHITU.TMP"));
        }
}

// A copy prepared while the run checks its outputs is made again when an entry is added after
// it: the dictionary gets every addition the lookups saw.
TEST_F(SoilDescriptionTest, AnAdditionAfterTheCopyWasPreparedIsWritten) {
  std::string kishitu = Read("KISHITU.TXT");
  for (int code = 6000; kishitu.size() < kBytesWorthAThread; ++code)
    kishitu += std::to_string(code) + ",T" + std::to_string(code) + ",,,,\r\n";
  dictionaries_.reset();
  folder_.Write("OLD/KISHITU.TXT", kishitu);
  SerializedFileSystem fs(folder_.fs());
  OldSoilDictionaries dictionaries(fs, "C:\\OLD\\", "C:\\SYS\\Patdat.ini", {}, 3);
  ASSERT_TRUE(dictionaries.TakeLock().ok());
  for (const char* term : {"新土", "次の土"}) {
    SoilDescription d;
    d.SoilComponents = {S(term), ""};
    ASSERT_TRUE(ConvertSoilDescription(dictionaries, d).ok());
    dictionaries.PrepareChanges();
  }
  ASSERT_TRUE(dictionaries.WriteChanges().ok());
  const std::string written = folder_.Read("OLD/KISHITU.TXT");
  EXPECT_NE(written.find("2000," + S("新土")), std::string::npos);
  EXPECT_NE(written.find("2001," + S("次の土")), std::string::npos);
  EXPECT_EQ(dictionaries.written().size(), 2u);
}

// A folder where the lock cannot be taken (a read-only share) still serves the lookups.
TEST_F(SoilDescriptionTest, WithoutTheLockLookupsWorkButNothingIsAdded) {
  const std::string kishitu = Read("KISHITU.TXT");
  dictionaries_.reset();
  folder_.Remove("OLD/VER4CONV.LCK");
  folder_.MakeFolder("OLD/VER4CONV.LCK");  // the lock file cannot be made
  Open();
  EXPECT_EQ(Convert("砂"), "000 000 5010");
  SoilDescription d;
  d.SoilComponents = {S("新土"), ""};
  Status s = ConvertSoilDescription(*dictionaries_, d);
  EXPECT_EQ(s.ToString(), "C:\\OLD\\VER4CONV.LCK: " + testing::FolderInTheWayCause() +
                              S("。このロックなしでは KISHITU.TXT に用語を追加できません"));
  EXPECT_EQ(Read("KISHITU.TXT"), kishitu);
  EXPECT_TRUE(dictionaries_->added().empty());
}

}  // namespace
}  // namespace ver4conv
