// Any bytes as a Ver4 file, read record by record as the conversions read it, with a field count
// of 1 to 30 taken from the first byte: every record consumes input (so the loop over a file
// always ends), no read goes past the end, the end mark comes once no data is left, and
// slots above the field count keep what they held. Read as Shift-JIS, the file gives the same
// records up to the first with a field that is not, which ends it and fails its close.
#include <cstdint>
#include <string>

#include "base/sjis.h"
#include "fuzz_support.h"
#include "textio/source_reader.h"

namespace {

using ver4conv::fuzz::Check;

const char kFile[] = "C:\\SITE\\X1.TXT";
const char kUntouched[] = "slot above the field count";
const char kPrimer[] = "C:\\SITE\\PRIMER.TXT";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int field_count = 1 + data[0] % 30;
  const int slot = 1 + data[0] / 30;  // 1 to 9
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  ver4conv::testing::MemoryFileSystem fs;
  fs.AddFile(kFile, bytes);
  // A record of 100 fields read first fills every slot, so that a later read that writes above
  // its field count shows.
  std::string primer;
  for (int i = 1; i <= 100; ++i) primer += std::string(i > 1 ? "," : "") + kUntouched;
  fs.AddFile(kPrimer, primer + "\r\n");
  ver4conv::fuzz::CheckSetUp();
  ver4conv::SourceReader reader(fs);
  bool primed = false;
  Check(reader.OpenSourceFile(kPrimer, &primed).ok() && primed, "the primer opens");
  reader.ReadSourceRecord(100, slot);

  bool opened = false;
  Check(reader.OpenSourceFile(kFile, &opened).ok(), "a file in memory can be read");
  if (!opened) {
    // Only an empty file may be refused here. The reader leaves it: the run drops it, and the
    // reader may be reading the source, which is never changed.
    Check(bytes.empty(), "a file with bytes opens");
    Check(fs.Contents(kFile) == bytes, "an empty Ver4 file is left as it was");
    return 0;
  }
  Check(!bytes.empty(), "an empty file does not open");

  // The reader holds the file with its trailing empty lines and end marks made one line end.
  // The records end where only empty fields and filler are left, which begin no record.
  const int64_t length = reader.SourceChannel()->Length();
  for (;;) {
    const auto fields = reader.FieldBuffer();
    const int64_t before = reader.SourceChannel()->ReadPosition();
    reader.ReadSourceRecord(field_count, slot);
    if (reader.RecordMark(slot) == ver4conv::SourceEndMark) {
      Check(reader.FieldBuffer() == fields, "a read at the end leaves the fields alone");
      Check(before >= static_cast<int64_t>(bytes.size()) ||
                bytes.find_first_not_of(std::string(",\r\n \x1a"), before) == std::string::npos,
            "the end comes only where no data is left");
      break;
    }
    const int64_t after = reader.SourceChannel()->ReadPosition();
    Check(reader.RecordMark(slot) == before, "the mark is where the record began");
    Check(after > before, "a record consumes input");
    Check(after <= length + 1, "no read past the end");
    for (int i = 1; i <= field_count; ++i)
      Check(reader.FieldBuffer()[i].size() <= bytes.size(), "a field is no longer than the file");
  }

  const auto fields = reader.FieldBuffer();
  reader.ReadSourceRecord(field_count, slot);
  Check(reader.RecordMark(slot) == ver4conv::SourceEndMark, "the end mark stays");
  Check(reader.FieldBuffer() == fields, "a read at the end leaves the fields alone");
  for (int i = field_count + 1; i <= 100; ++i)
    Check(reader.FieldBuffer()[i] == kUntouched, "slots above the field count are kept");

  Check(reader.CloseSourceChannel().ok(), "a file read to its end closes without failure");
  Check(reader.SourceAtEnd(), "a closed reader is at its end");
  Check(fs.Contents(kFile) == bytes, "reading leaves the file as it was");

  ver4conv::SourceReader any(fs), checked(fs);
  bool any_opened = false, checked_opened = false;
  Check(any.OpenSourceFile(kFile, &any_opened).ok() && any_opened, "the file opens again");
  // A start that reads as UTF-8 is refused at the opening; that is the opening's own check.
  if (!checked.OpenSourceFile(kFile, &checked_opened, ver4conv::SourceText::kShiftJis).ok())
    return 0;
  Check(checked_opened, "a file with bytes opens as Shift-JIS");
  for (;;) {
    any.ReadSourceRecord(field_count, slot);
    checked.ReadSourceRecord(field_count, slot);
    bool whole = true;
    for (int i = 1; i <= field_count && any.RecordMark(slot) != ver4conv::SourceEndMark; ++i)
      whole = whole && ver4conv::sjis::IsValid(any.FieldBuffer()[i]);
    if (any.RecordMark(slot) == ver4conv::SourceEndMark || !whole) {
      Check(checked.RecordMark(slot) == ver4conv::SourceEndMark,
            "the records end with the file or with a field that is no Shift-JIS");
      Check(checked.CloseSourceChannel().ok() == whole,
            "the close fails exactly when a field is no Shift-JIS");
      break;
    }
    Check(checked.RecordMark(slot) == any.RecordMark(slot) &&
              checked.FieldBuffer() == any.FieldBuffer(),
          "a record of Shift-JIS fields reads as it does as any bytes");
  }
  return 0;
}
