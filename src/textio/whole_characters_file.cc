#include "textio/whole_characters_file.h"

#include "base/sjis.h"

namespace ver4conv {
namespace {

// Whether `lead`, followed by a trail byte, makes a character of code page 932.
bool BeginsACharacter(char lead) {
  const char pair[2] = {lead, '\x40'};
  return sjis::IsLeadByte(static_cast<unsigned char>(lead)) &&
         sjis::FirstInvalidByte(std::string_view(pair, 2)) == std::string_view::npos;
}

}  // namespace

Status WholeCharactersFile::ReadAt(int64_t offset, size_t n, std::string_view* got, char* scratch) {
  Status s = file_->ReadAt(offset, n, got, scratch);
  if (s.ok() && !stopped_) Walk(offset, *got);
  return s;
}

void WholeCharactersFile::Walk(int64_t offset, std::string_view bytes) {
  // The first read begins where a record does, after a comma or a line end, or at the start.
  if (!started_) {
    started_ = true;
    walked_to_ = whole_up_to_ = offset;
  }
  if (offset != walked_to_) {
    stopped_ = true;
    return;
  }
  walked_to_ += static_cast<int64_t>(bytes.size());
  if (bytes.empty()) return;
  size_t from = 0;
  if (lead_pending_) {
    // The piece before ended inside a character: its first byte is that character's trail.
    lead_pending_ = false;
    if (!sjis::IsTrailByte(static_cast<unsigned char>(bytes[0]))) {
      stopped_ = true;
      return;
    }
    from = 1;
  }
  const size_t bad = sjis::FirstInvalidByte(bytes.substr(from));
  if (bad == std::string_view::npos) {
    whole_up_to_ = walked_to_;
    return;
  }
  whole_up_to_ = offset + static_cast<int64_t>(from + bad);
  // A lead byte that ends the piece may have its trail at the start of the next. Should no more
  // be read, the lead byte stays outside the whole characters, and so does the record it ends.
  if (from + bad + 1 == bytes.size() && BeginsACharacter(bytes.back()))
    lead_pending_ = true;
  else
    stopped_ = true;
}

}  // namespace ver4conv
