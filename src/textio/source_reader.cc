#include "textio/source_reader.h"

namespace ver4conv {

int16_t SourceReader::OpenSourceFile(const std::string& path) {
  CloseSourceChannel();
  open_error_ = Status::Ok();
  int64_t length = fs_.FileLength(path);
  if (length < 0) return 1;
  if (length == 0) {
    fs_.DeleteFile(
        path);  // an empty Ver4 file stands for no data; failing to delete it is harmless
    return 1;
  }
  TextInput input;
  open_error_ = TextInput::Open(fs_, path, &input);
  if (!open_error_.ok()) return 1;
  SourceChannel = std::move(input);
  return 0;
}

void SourceReader::ReadSourceRecord(int field_count, int slot) {
  if (SourceAtEnd()) {
    RecordMarks[slot] = SourceEndMark;
    return;
  }
  RecordMarks[slot] = static_cast<int32_t>(SourceChannel->ReadPosition());
  for (int i = 1; i <= field_count; ++i) SourceChannel->ReadField(&FieldBuffer[i]);
}

}  // namespace ver4conv
