#include "textio/source_reader.h"

namespace ver4conv {
namespace {

// Bytes that stand for no data at the end of a file: the line ends of empty lines, the blanks of
// lines that hold nothing else, and the end-of-file mark (0x1A) that older editors append. None
// of them is ever the trail byte of a Shift-JIS character, so cutting at them keeps characters
// whole.
constexpr const char* kEndFiller = "\r\n \x1a";

// The contents with the filler at their end replaced by one CR LF, so that the last record ends
// where its data ends: empty lines after it would otherwise be read as the start of one more
// record, whose other fields were never in the file. A file of filler alone holds no data.
std::string WithoutEndFiller(std::string contents) {
  size_t last = contents.find_last_not_of(kEndFiller);
  if (last == std::string::npos) return "";
  if (last + 1 < contents.size()) contents.replace(last + 1, std::string::npos, "\r\n");
  return contents;
}

}  // namespace

Status SourceReader::OpenSourceFile(const std::string& path, bool* opened) {
  CloseSourceChannel();
  *opened = false;
  int64_t length = fs_.FileLength(path);
  if (length < 0) return Status::Ok();
  if (length == 0) {
    // Ignored on purpose: an empty Ver4 file stands for no data, and one left behind is harmless.
    (void)fs_.DeleteFile(path);
    return Status::Ok();
  }
  std::string contents;
  Status s = fs_.ReadFile(path, &contents);
  if (!s.ok()) return s;
  source_channel_ = TextInput(WithoutEndFiller(std::move(contents)));
  *opened = true;
  return Status::Ok();
}

void SourceReader::ReadSourceRecord(int field_count, int slot) {
  if (SourceAtEnd()) {
    record_marks_[slot] = SourceEndMark;
    return;
  }
  record_marks_[slot] = static_cast<int32_t>(source_channel_->ReadPosition());
  // A record cut short by the end of the file gets empty fields where its data ran out, never
  // what an earlier record or file left in those slots.
  for (int i = 1; i <= field_count; ++i)
    if (!source_channel_->ReadField(&field_buffer_[i])) field_buffer_[i].clear();
}

}  // namespace ver4conv
