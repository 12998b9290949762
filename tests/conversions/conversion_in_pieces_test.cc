// A large Ver4 file converted in pieces side by side must give what one pass gives, byte for
// byte: outputs, notices, record count and failure. Pieces are made a few bytes long here, so
// that small files cross a piece boundary at every record and inside every kind of field.
#include "conversions/conversion_in_pieces.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "conversions/conversion_sequence.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"
#include "platform/serialized_file_system.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

using testing::Fault;
using testing::FsOperation;
using testing::MemoryFileSystem;

const SoilDictionaries kNoDictionaries;
const char kFolder[] = "C:\\OUT";

struct Result {
  std::string status;
  std::map<std::string, std::string> files;
  std::vector<std::string> notices;
  int records = 0;
  int lines = 0;
  // Whether the outputs were written once, that is, not written again in one pass after the
  // pieces, and how often the Ver4 file was opened.
  int first_output_opened = 0;
  int ver4_opened = 0;
  // One pass hands a small output to its file in one piece; pieces hand over one each.
  int first_output_appends = 0;
};

using Conversion = std::function<Status(ConversionContext&)>;

struct PiecedRun {
  std::map<std::string, std::string> files;  // in kFolder
  Conversion conversion;
  std::string ver4_name;
  std::string first_output;
  std::optional<Fault> fault;
};

// The threads that help with the pieces: those the conversion starts itself, busy ones (the
// records are then read on the scanner, piece after piece), or ones that all wait for work when
// the conversion begins (pieces are then found ahead for them).
enum class Helpers { kOwn, kNoneWaiting, kAllWaiting };

Result Convert(const PiecedRun& run, int threads, int64_t piece_size,
               Helpers helpers = Helpers::kOwn) {
  MemoryFileSystem memory;
  for (const auto& [name, bytes] : run.files)
    memory.AddFile(std::string(kFolder) + "\\" + name, bytes);
  memory.LoadNativeFolder(VER4CONV_EXAMPLES "/patterns/old", "C:\\PATTERNS\\OLD");
  memory.AddFile("C:\\SYSTEM\\Patdat.ini", "[PATDAT]\r\nC:\\PATTERNS\\OLD\\\r\n");
  if (run.fault) memory.AddFault(*run.fault);
  SerializedFileSystem shared(memory);
  ConversionContext ctx(shared, kFolder, kNoDictionaries);
  ctx.system_folder = "C:\\SYSTEM";
  ctx.threads = threads;
  ctx.piece_size = piece_size;
  SpareThreads spare(PiecesHeldFor(threads));
  std::vector<std::thread> waiting;
  if (helpers != Helpers::kOwn) ctx.spare_threads = &spare;
  if (helpers == Helpers::kAllWaiting) {
    for (int t = 1; t < threads; ++t) waiting.emplace_back([&] { spare.Serve(); });
    while (spare.Idle() < threads - 1) std::this_thread::yield();
  }
  Result result;
  result.status = run.conversion(ctx).ToString();
  spare.Close();
  for (std::thread& thread : waiting) thread.join();
  result.files = memory.Snapshot(kFolder);
  result.notices = ctx.notices;
  result.records = ctx.record_number;
  result.lines = ctx.line_counter;
  for (const std::string& name : memory.NamesOf(FsOperation::kNewWritableFile))
    if (name == std::string(kFolder) + "\\" + run.first_output) ++result.first_output_opened;
  for (const std::string& name : memory.NamesOf(FsOperation::kNewSequentialFile))
    if (name == std::string(kFolder) + "\\" + run.ver4_name) ++result.ver4_opened;
  for (const std::string& name : memory.NamesOf(FsOperation::kAppend))
    if (name == std::string(kFolder) + "\\" + run.first_output) ++result.first_output_appends;
  return result;
}

enum class Expect { kInPieces, kAgainInOnePass };

// The pieces' result against one pass, at several sizes of piece.
void ExpectAsOnePass(const PiecedRun& run, Expect expect,
                     std::initializer_list<Helpers> helpers_of_runs = {
                         Helpers::kOwn, Helpers::kNoneWaiting, Helpers::kAllWaiting}) {
  const Result one_pass = Convert(run, 1, 0);
  const int again = expect == Expect::kInPieces ? 0 : 1;
  for (int64_t piece_size : {1, 3, 7, 61}) {
    for (Helpers helpers : helpers_of_runs) {
      // The helpers' two extremes at the smallest pieces and at pieces of several records.
      if (helpers != Helpers::kOwn && piece_size != 1 && piece_size != 61) continue;
      SCOPED_TRACE("pieces of " + std::to_string(piece_size) + " bytes, helpers " +
                   std::to_string(static_cast<int>(helpers)));
      const Result pieces = Convert(run, 4, piece_size, helpers);
      EXPECT_EQ(pieces.status, one_pass.status);
      EXPECT_EQ(pieces.files, one_pass.files);
      EXPECT_EQ(pieces.notices, one_pass.notices);
      if (one_pass.status == "OK") {
        EXPECT_EQ(pieces.records, one_pass.records);
        EXPECT_EQ(pieces.lines, one_pass.lines);
      }
      // Converted in pieces at all, and only once when nothing failed.
      EXPECT_EQ(pieces.first_output_opened, 1 + again);
      if (expect == Expect::kInPieces) {
        EXPECT_GT(pieces.first_output_appends, 1);
      }
      // Read on the scanner alone, or by readers of pieces found ahead as well.
      if (helpers == Helpers::kNoneWaiting) {
        EXPECT_EQ(pieces.ver4_opened, 1 + again);
      } else if (helpers == Helpers::kAllWaiting) {
        EXPECT_GE(pieces.ver4_opened, 2 + again);
      }
    }
  }
}

// Field 1 as a number of at most 4 characters (a notice names the record of a longer one), then
// fields 2 and 3; field 3, when there is one, into a second file too. "FAIL" in field 1 fails.
Status WriteToy(ConversionContext& c, Outputs& out) {
  const auto& field = c.reader.FieldBuffer();
  if (field[1] == "FAIL")
    return Status::Error("C:\\OUT\\X4.TXT", "record " + std::to_string(c.record_number));
  std::string number = NextLineNumber(c);
  out[0]->PrintLine(
      {number, ",", NumberItem(c, field[1], 4, field[1]), ",", field[2], ",", field[3]});
  if (!field[3].empty()) out[1]->PrintLine({number, ",", field[3]});
  return Status::Ok();
}

Status ConvertToy(ConversionContext& ctx) {
  return RunConversion(ctx, "X4.TXT", 3, {"N4.txt", "N4B.txt"}, WriteToy, nullptr,
                       CarriedAcross::kOneLineNumber);
}

PiecedRun ToyRun(std::string bytes) {
  return PiecedRun{{{"X4.TXT", std::move(bytes)}}, ConvertToy, "X4.TXT", "N4.txt", std::nullopt};
}

// Records of three fields that do not keep to lines: fields end at commas, at CR LF, at a lone
// CR or LF; some are in quotes holding commas and line ends, some padded with blanks, some
// empty, some too long for their column, some Shift-JIS.
std::string MixedRecords(unsigned seed, int fields) {
  const char* kFields[] = {"1",           "  22  ",           "",     "\"q,\r\nq\"", "12345",
                           "\"a\"  tail", "\x88\xea\x93\xf1", "  ",   "\"\"",        "-7.5",
                           "\"x\r\n\"",   "\x83\x5c\x83\x5c", "0001", "b  c"};
  const char* kEnds[] = {",", ",", ",", "\r\n", "\n", "\r", ", ", "\r\n\r\n"};
  std::mt19937 random(seed);
  std::string text;
  for (int i = 0; i < fields; ++i) {
    text += kFields[random() % std::size(kFields)];
    text += kEnds[random() % std::size(kEnds)];
  }
  return text;
}

TEST(ConversionInPiecesTest, RecordsThatDoNotKeepToLines) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectAsOnePass(ToyRun(MixedRecords(seed, 150)), Expect::kInPieces);
  }
}

// What stands after the last data reads as one line end, and empty fields there begin no record:
// the last piece must end where one pass ends.
TEST(ConversionInPiecesTest, TheEndOfTheData) {
  const std::string body = MixedRecords(7, 100);
  for (const char* end : {"", "x", "9,8", ",,,\r\n,\r\n\r\n  \x1a", ",\r\n", "\r\n\r\n\r\n",
                          "\"open,\r\nto the end", " ,  ,\x1a\x1a"}) {
    SCOPED_TRACE(::testing::PrintToString(end));
    ExpectAsOnePass(ToyRun(body + end), Expect::kInPieces);
  }
}

// The first failure in the file's order is reported as one pass reports it, with its record
// number, and nothing of a piece after it reaches the notices; the Ver4 file stays.
TEST(ConversionInPiecesTest, TheFirstFailureOfTheFileAsOnePassReportsIt) {
  const std::string before = MixedRecords(8, 120), after = MixedRecords(9, 120);
  const std::string not_sjis = "5,\x82,x\r\n", cut = "6,y,\x88\r\n", fail = "FAIL,a,b\r\n";
  for (const std::string& bytes : {before + not_sjis + after, before + cut + after,
                                   before + fail + after, before + fail + after + not_sjis,
                                   before + not_sjis + after + fail, before + after + not_sjis}) {
    SCOPED_TRACE(::testing::PrintToString(bytes.substr(before.size(), 12)));
    PiecedRun run = ToyRun(bytes);
    ExpectAsOnePass(run, Expect::kAgainInOnePass);
    Result pieces = Convert(run, 4, 5);
    EXPECT_NE(pieces.status, "OK");
    EXPECT_EQ(pieces.files.at("X4.TXT"), bytes);
  }
}

TEST(ConversionInPiecesTest, AWriteOrCloseThatFailsKeepsTheVer4File) {
  for (FsOperation failing : {FsOperation::kAppend, FsOperation::kClose}) {
    SCOPED_TRACE(testing::OperationName(failing));
    PiecedRun run = ToyRun(MixedRecords(10, 200));
    run.fault = Fault::OnNames("N4B.txt", {failing});
    ExpectAsOnePass(run, Expect::kAgainInOnePass);
    Result pieces = Convert(run, 4, 7);
    EXPECT_EQ(pieces.status, "C:\\OUT\\N4B.txt: injected failure");
    EXPECT_TRUE(pieces.files.count("X4.TXT"));
  }
}

// A conversion that takes more line numbers than it declared gets the numbers of one pass all
// the same: the pieces do not follow on, and the file is converted again in one pass.
TEST(ConversionInPiecesTest, LineNumbersThatDoNotFollowOnAreConvertedInOnePass) {
  PiecedRun run = ToyRun(MixedRecords(11, 150));
  run.conversion = [](ConversionContext& ctx) {
    return RunConversion(
        ctx, "X4.TXT", 3, {"N4.txt", "N4B.txt"},
        [](ConversionContext& c, Outputs& out) {
          if (c.reader.FieldBuffer()[1] == "1") NextLineNumber(c);
          return WriteToy(c, out);
        },
        nullptr, CarriedAcross::kOneLineNumber);
  };
  ExpectAsOnePass(run, Expect::kAgainInOnePass);
}

// The conversions that declare one line number per record, on the example's files repeated.
TEST(ConversionInPiecesTest, TheConversionsOnTheExample) {
  struct Case {
    const char* ver4_name;
    Conversion conversion;
    const char* first_output;
  };
  auto r3x = [](int n) { return [n](ConversionContext& c) { return ConvertR3x(c, n); }; };
  const Case cases[] = {
      {"X6.TXT", ConvertX6, "N6.txt"},        {"X7.TXT", ConvertX7, "N7.txt"},
      {"L200.TXT", ConvertL200, "G9053.txt"}, {"L201.TXT", ConvertL201, "G9051.txt"},
      {"L202.TXT", ConvertL202, "G9033.txt"}, {"R41.TXT", ConvertR41, "G41.txt"},
      {"R13.TXT", ConvertR13, "N13.txt"},     {"R30.TXT", r3x(30), "G30.txt"},
      {"R72.TXT", ConvertR72, "G72.txt"},     {"X11.TXT", ConvertX11, "N11.txt"},
      {"X14.TXT", ConvertX14, "MITUDO.txt"},  {"X3.TXT", ConvertX3, "N3.txt"},
      {"X4.TXT", ConvertX4, "N4.txt"},        {"X5.TXT", ConvertX5, "N5.txt"},
  };
  MemoryFileSystem example;
  example.LoadNativeFolder(VER4CONV_EXAMPLES "/site", "C:\\SITE");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ver4_name);
    std::string records = *example.Contents(std::string("C:\\SITE\\") + c.ver4_name), bytes;
    // With a number too wide now and then, for the notices.
    for (int i = 0; i < 12; ++i) bytes += i % 5 == 4 ? "123456789," + records : records;
    ExpectAsOnePass(
        PiecedRun{{{c.ver4_name, bytes}}, c.conversion, c.ver4_name, c.first_output, {}},
        Expect::kInPieces);
  }
}

// The threads of a run that are done with their files help with the pieces of the others, and
// the run's result is the one of one thread.
TEST(ConversionInPiecesTest, TheSequenceOnThreadsHelpingWithPieces) {
  MemoryFileSystem example;
  example.LoadNativeFolder(VER4CONV_EXAMPLES "/site", "C:\\SITE");
  PiecedRun run;
  for (const auto& [name, bytes] : example.Snapshot("C:\\SITE")) {
    if (name == "X1.TXT") continue;  // its dictionaries are not what this is about
    std::string repeated;
    for (int i = 0; i < 20; ++i) repeated += bytes;
    run.files[name] = repeated;
  }
  run.conversion = [](ConversionContext& ctx) { return RunConversionSequence(ctx, ctx.threads); };
  run.ver4_name = "X7.TXT";
  run.first_output = "N7.txt";
  // The run lends its own threads.
  ExpectAsOnePass(run, Expect::kInPieces, {Helpers::kOwn});
}

}  // namespace
}  // namespace ver4conv
