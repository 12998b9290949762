#include "textio/source_reader.h"

#include <algorithm>

#include "base/sjis.h"
#include "base/utf8_guess.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "textio/whole_characters_file.h"

namespace ver4conv {
namespace {

// Bytes that stand for no data at the end of a file: the line ends of empty lines, the blanks of
// lines that hold nothing else, and the end-of-file mark (0x1A) that older editors append. None
// of them is ever the trail byte of a Shift-JIS character, so cutting at them keeps characters
// whole.
constexpr const char* kEndFiller = "\r\n \x1a";
// The same with the comma: what separates empty fields, which hold no data either.
constexpr const char* kEmptyFields = "\r\n \x1a,";

// Where the data of a file ends: `data_end` just past its last byte that is no filler, and
// `fields_end` just past its last byte that is neither filler nor a comma, found by reading the
// file backwards from its end in small pieces; 0 for a file of filler alone. The filler there is
// read as one CR LF, so that the last record ends where its data ends: empty lines after it
// would otherwise be read as the start of one more record, whose other fields were never in the
// file. Past `fields_end` only empty fields are left (a surplus "," on the last line), and they
// begin no record either; a line reader still reads them as they stand.
Status FindDataEnd(SequentialFile& file, const std::string& name, int64_t* data_end,
                   int64_t* fields_end) {
  constexpr int64_t kPiece = 4096;
  char scratch[kPiece];
  *data_end = -1;
  for (int64_t at = file.Length(); at > 0;) {
    int64_t from = std::max<int64_t>(at - kPiece, 0);
    std::string_view got;
    Status s = file.ReadAt(from, static_cast<size_t>(at - from), &got, scratch);
    if (!s.ok()) return s;
    if (static_cast<int64_t>(got.size()) < at - from)
      return Status::Error(name, Cause(Errors().shorter_than_when_opened));
    size_t last = got.find_last_not_of(kEndFiller);
    if (*data_end < 0 && last != std::string_view::npos)
      *data_end = from + static_cast<int64_t>(last) + 1;
    last = got.find_last_not_of(kEmptyFields);
    if (*data_end >= 0 && last != std::string_view::npos) {
      *fields_end = from + static_cast<int64_t>(last) + 1;
      return Status::Ok();
    }
    at = from;
  }
  *data_end = std::max<int64_t>(*data_end, 0);
  *fields_end = 0;
  return Status::Ok();
}

// How much of the start of a file is looked at for UTF-8: one read, enough for many records.
constexpr int64_t kLookedAtStart = 64 * 1024;

// Whether a byte of the text is 0x80 or above: a text without one is ASCII, always Shift-JIS.
// Most fields of a record are empty or ASCII, and this spares them the walk by characters.
bool HasHighByte(const std::string& text) {
  unsigned char any = 0;
  for (char c : text) any |= static_cast<unsigned char>(c);
  return (any & 0x80) != 0;
}

Status NotShiftJis(const std::string& path, std::string cause) {
  return Status::Error(path, cause + Cause(Errors().save_as_sjis));
}

// A file saved as UTF-8 is refused before any of it is read as records: its Japanese would
// otherwise be taken into the old release's files as other characters.
Status CheckStartIsShiftJis(SequentialFile& file, const std::string& path, int64_t data_end) {
  const int64_t size = std::min(data_end, kLookedAtStart);
  std::string scratch(static_cast<size_t>(size), '\0');
  std::string_view start;
  Status s = file.ReadAt(0, scratch.size(), &start, scratch.data());
  if (!s.ok()) return s;
  if (utf8::StartsWithByteOrderMark(start))
    return NotShiftJis(path, Cause(Errors().starts_with_utf8_mark));
  if (utf8::ReadsAsJapaneseUtf8(start, size == data_end))
    return NotShiftJis(path, Cause(Errors().reads_as_utf8));
  return Status::Ok();
}

}  // namespace

Status SourceReader::OpenSourceFile(const std::string& path, bool* opened, SourceText text) {
  // Ignored on purpose: a caller that read the file left open has had its outcome from its own
  // close; one that opens the next file has given up on this one.
  (void)CloseSourceChannel();
  *opened = false;
  std::unique_ptr<SequentialFile> file;
  Status s = fs_.NewSequentialFile(path, &file);
  // No plain file of that name: skipped. One that is there but cannot be opened is an error.
  if (!s.ok()) return fs_.FileLength(path) < 0 ? Status::Ok() : s;
  int64_t length = file->Length();
  // An empty file stands for no data; the caller decides whether it stays.
  if (length == 0) return Status::Ok();
  int64_t data_end = 0;
  s = FindDataEnd(*file, path, &data_end, &fields_end_);
  if (!s.ok()) return s;
  check_fields_ = text == SourceText::kShiftJis;
  if (check_fields_) {
    s = CheckStartIsShiftJis(*file, path, data_end);
    if (!s.ok()) return s;
    path_ = path;
    records_read_ = 0;
    text_status_ = Status::Ok();
  }
  open_path_ = path;
  length_ = length;
  data_end_ = data_end;
  if (check_fields_ && data_end > 0) file = Watched(std::move(file));
  if (data_end == 0)
    source_channel_.emplace();
  else
    source_channel_.emplace(std::move(file), path, data_end, data_end < length ? "\r\n" : "");
  *opened = true;
  return Status::Ok();
}

Status SourceReader::OpenSourcePieceOf(const SourceReader& whole, int64_t position,
                                       int records_before) {
  (void)CloseSourceChannel();  // as in OpenSourceFile
  std::unique_ptr<SequentialFile> file;
  Status s = fs_.NewSequentialFile(whole.open_path_, &file);
  if (!s.ok()) return s;
  // Measured once for the whole file: one that has changed since is read as it was measured,
  // and a read that falls short fails as it would for the whole.
  if (file->Length() != whole.length_)
    return Status::Error(whole.open_path_, Cause(Errors().shorter_than_when_opened));
  TakeFileFactsOf(whole);
  records_read_ = records_before;
  text_status_ = Status::Ok();
  if (check_fields_) file = Watched(std::move(file));
  source_channel_.emplace(std::move(file), open_path_, data_end_, data_end_ < length_ ? "\r\n" : "",
                          position - 1);
  return Status::Ok();
}

void SourceReader::TakeReadingOf(SourceReader& scanner) {
  (void)CloseSourceChannel();  // as in OpenSourceFile
  TakeFileFactsOf(scanner);
  SwapReading(scanner);
}

void SourceReader::TakeFileFactsOf(const SourceReader& other) {
  open_path_ = other.open_path_;
  length_ = other.length_;
  data_end_ = other.data_end_;
  fields_end_ = other.fields_end_;
  check_fields_ = other.check_fields_;
  path_ = other.path_;
}

void SourceReader::SwapReading(SourceReader& other) {
  using std::swap;
  swap(source_channel_, other.source_channel_);
  swap(watch_, other.watch_);
  swap(records_read_, other.records_read_);
  swap(text_status_, other.text_status_);
}

std::unique_ptr<SequentialFile> SourceReader::Watched(std::unique_ptr<SequentialFile> file) {
  auto watched = std::make_unique<WholeCharactersFile>(std::move(file));
  watch_ = watched.get();
  return watched;
}

bool SourceReader::SkipSourceRecord(int field_count) {
  if (SourceAtEnd() || source_channel_->ReadPosition() > fields_end_) return false;
  // The bytes passed over are checked by the readers that take them; a record read here after
  // them has its fields looked at one by one.
  if (watch_) watch_->StopWalking();
  source_channel_->SkipFields(field_count);
  return source_channel_->status().ok();
}

Status SourceReader::CloseSourceChannel() {
  Status s = source_channel_ ? source_channel_->status() : Status::Ok();
  if (s.ok() && source_channel_) s = text_status_;
  watch_ = nullptr;
  source_channel_.reset();
  text_status_ = Status::Ok();
  return s;
}

Status SourceReader::CheckFieldsAreShiftJis(int field_count) {
  for (int i = 1; i <= field_count; ++i) {
    const std::string& field = field_buffer_[i];
    if (!HasHighByte(field)) continue;
    const size_t bad = sjis::FirstInvalidByte(field);
    if (bad == std::string::npos) continue;
    const std::string record = std::to_string(records_read_), number = std::to_string(i);
    // A lead byte with nothing after it: the file was cut, or the field, inside a character.
    if (bad + 1 == field.size() && sjis::IsLeadByte(static_cast<unsigned char>(field[bad])))
      return NotShiftJis(path_, Cause(Errors().field_cut_in_character, {record, number}));
    return NotShiftJis(path_,
                       Cause(Errors().field_not_sjis, {record, number, PrintableBytes(field)}));
  }
  return Status::Ok();
}

void SourceReader::ReadSourceRecord(int field_count, int slot) {
  // A record is begun only by data: past the last of it are at most empty fields.
  if (SourceAtEnd() || source_channel_->ReadPosition() > fields_end_ || !text_status_.ok()) {
    record_marks_[slot] = SourceEndMark;
    return;
  }
  record_marks_[slot] = static_cast<int32_t>(source_channel_->ReadPosition());
  // A record cut short by the end of the file gets empty fields where its data ran out, never
  // what an earlier record or file left in those slots.
  // Fields that the end of the file leaves without bytes are empty, which is all a record needs.
  source_channel_->ReadFields(&field_buffer_[1], field_count);
  // A record that a failed read cut short is no record: the caller's close reports the failure.
  if (!source_channel_->status().ok()) {
    record_marks_[slot] = SourceEndMark;
    return;
  }
  // Nor is one whose text would reach the old release's files garbled.
  // Its fields are looked at only when its bytes reach past the whole characters of the file
  // (the ending put after the data holds none of them), to say which field is wrong.
  if (check_fields_) {
    ++records_read_;
    const int64_t record_end = std::min(source_channel_->ReadPosition() - 1, data_end_);
    if (!watch_ || record_end > watch_->WholeUpTo()) {
      text_status_ = CheckFieldsAreShiftJis(field_count);
      if (!text_status_.ok()) record_marks_[slot] = SourceEndMark;
    }
  }
}

}  // namespace ver4conv
