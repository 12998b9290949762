// Any bytes read as fields and as lines: every read consumes at least one byte (so no loop over a
// file can stall), never reads past the end, and the two readings end together; a record's
// fields read in one call are those read one at a time, and end where they end when passed over.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "textio/text_input.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  using ver4conv::TextInput;

  TextInput fields(bytes);
  std::string field;
  for (int64_t before = fields.ReadPosition(); fields.ReadField(&field);
       before = fields.ReadPosition()) {
    Check(fields.ReadPosition() > before);
    Check(fields.ReadPosition() <= fields.Length() + 1);
    Check(field.size() <= bytes.size());
  }
  Check(fields.ReadPosition() == fields.Length() + 1);

  TextInput lines(bytes);
  std::string line;
  for (int64_t before = lines.ReadPosition(); lines.ReadLine(&line);
       before = lines.ReadPosition()) {
    Check(lines.ReadPosition() > before);
    Check(line.find_first_of("\r\n") == std::string::npos);
  }
  Check(lines.ReadPosition() == lines.Length() + 1);

  // The way a list of entries is walked: line ends skipped between entries, a lone last byte
  // never read as data.
  TextInput entries(bytes);
  for (entries.SkipLineEnds(); !entries.AtEnd(); entries.SkipLineEnds()) {
    int64_t before = entries.ReadPosition();
    Check(entries.ReadField(&field));
    Check(entries.ReadPosition() > before);
  }

  // Records of a field count taken from the first byte, read in one call and field by field.
  if (!bytes.empty()) {
    const int count = 1 + static_cast<unsigned char>(bytes[0]) % 70;
    TextInput one_call(bytes), one_by_one(bytes), skipped(bytes);
    std::vector<std::string> together(count), each(count);
    while (!one_call.AtEnd()) {
      const bool all_read = one_call.ReadFields(together.data(), count);
      bool each_read = true;
      for (std::string& f : each)
        if (!one_by_one.ReadField(&f)) {
          f.clear();
          each_read = false;
        }
      Check(all_read == each_read && together == each);
      Check(one_call.ReadPosition() == one_by_one.ReadPosition());
      // Passed over, a record ends where it ends when read.
      Check(skipped.SkipFields(count) == all_read);
      Check(skipped.ReadPosition() == one_call.ReadPosition());
    }
    Check(one_by_one.AtEnd());
  }
  return 0;
}
