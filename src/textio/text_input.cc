#include "textio/text_input.h"

#include "base/trim.h"

namespace ver4conv {

Status TextInput::Open(FileSystem& fs, const std::string& name, TextInput* input) {
  std::string contents;
  Status s = fs.ReadFile(name, &contents);
  if (s.ok()) *input = TextInput(std::move(contents));
  return s;
}

void TextInput::ConsumeLineEnd() {
  if (pos_ < data_.size() && data_[pos_] == '\r') {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  } else if (pos_ < data_.size() && data_[pos_] == '\n') {
    ++pos_;
  }
}

bool TextInput::ReadField(std::string* field) {
  if (pos_ >= data_.size()) return false;
  while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
  // Commas, CR and LF are single-byte in Shift-JIS and never trail bytes (all below 0x40), so a
  // byte-wise scan finds them exactly.
  if (pos_ < data_.size() && data_[pos_] == '"') {
    size_t close = data_.find('"', pos_ + 1);
    if (close == std::string::npos) close = data_.size();
    *field = data_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close < data_.size() ? close + 1 : close;
    while (pos_ < data_.size() && data_[pos_] != ',' && !AtLineEnd()) ++pos_;
  } else {
    size_t end = data_.find_first_of(",\r\n", pos_);
    if (end == std::string::npos) end = data_.size();
    *field = TrimTrailingBlanks(std::string_view(data_).substr(pos_, end - pos_));
    pos_ = end;
  }
  if (pos_ < data_.size() && data_[pos_] == ',')
    ++pos_;
  else
    ConsumeLineEnd();
  return true;
}

bool TextInput::ReadLine(std::string* line) {
  if (pos_ >= data_.size()) return false;
  size_t end = data_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) end = data_.size();
  *line = data_.substr(pos_, end - pos_);
  pos_ = end;
  ConsumeLineEnd();
  return true;
}

}  // namespace ver4conv
