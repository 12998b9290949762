#include "textio/text_input.h"

#include "base/trim.h"

namespace ver4conv {
namespace {

// The first byte at or after `pos` that is a comma (when `comma` holds) or a line end, or the
// end. One pass over the bytes: a search for any of a set of bytes would call memchr on the set
// once per byte of the text.
size_t FieldEnd(const std::string& data, size_t pos, bool comma) {
  const char* p = data.data() + pos;
  const char* end = data.data() + data.size();
  for (; p < end; ++p) {
    char c = *p;
    if (c == '\r' || c == '\n' || (comma && c == ',')) break;
  }
  return static_cast<size_t>(p - data.data());
}

}  // namespace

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
    size_t end = FieldEnd(data_, pos_, true);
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
  size_t end = FieldEnd(data_, pos_, false);
  *line = data_.substr(pos_, end - pos_);
  pos_ = end;
  ConsumeLineEnd();
  return true;
}

}  // namespace ver4conv
