// The one input stream through which every conversion reads its Ver4 file, with the shared
// buffers that the record layouts are read into. One object serves a whole run; the conversions
// are handed it rather than reaching for globals.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "textio/text_input.h"

namespace ver4conv {

class WholeCharactersFile;

inline constexpr int32_t SourceEndMark = -999;

// What a reader asks of the bytes of the file it opens.
enum class SourceText {
  kAnyBytes,  // only looked at, or passed on as it stands
  // Taken into the old release's files and dictionaries: a file saved as UTF-8, or a field that
  // is not Shift-JIS, is refused rather than carried into them garbled.
  kShiftJis,
};

class SourceReader {
 public:
  explicit SourceReader(FileSystem& fs) : fs_(fs) {}

  // `opened` true: the file is open on SourceChannel at position 1. False: the file is missing
  // (nothing is created) or 0 bytes long (it is left as it is); the caller skips it. A file that
  // exists but cannot be read is an error, never skipped.
  // Empty lines, blanks and end-of-file marks (0x1A) after the last data of the file are read
  // as one line end: they hold no record and no line. Empty fields there (a "," that ends the
  // last line) begin no record either. The file is read through a buffer of a
  // fixed size as the records are read, never held whole.
  // With SourceText::kShiftJis, a file that begins with the UTF-8 byte order mark or whose start
  // reads as Japanese UTF-8 fails here, naming the file, and every record read is checked too.
  Status OpenSourceFile(const std::string& path, bool* opened,
                        SourceText text = SourceText::kAnyBytes);

  // Reads the next `field_count` fields into FieldBuffer slots 1 to field_count and sets
  // RecordMarks[slot] to the read position at which the record began, or to SourceEndMark when
  // nothing is open or SourceAtEnd() holds (FieldBuffer is then untouched). A record is simply
  // the next fields: it does not align to lines. Fields of a record that the end of the file cuts
  // short are empty. When reading the file fails, the record ends the file (SourceEndMark) and
  // CloseSourceChannel() reports the failure; so does a record of a file opened as Shift-JIS
  // that has a field that is not.
  void ReadSourceRecord(int field_count, int slot);

  // For reading the open file in pieces side by side. SkipSourceRecord passes over the record
  // that ReadSourceRecord would read next, by the same reading, without keeping or checking its
  // fields; false where ReadSourceRecord would find none (the end, or a failed read, which
  // CloseSourceChannel reports). SourcePosition() is the read position the next record begins at.
  bool SkipSourceRecord(int field_count);
  int64_t SourcePosition() const { return source_channel_ ? source_channel_->ReadPosition() : 0; }
  // Opens the file open on `whole` on this reader at read position `position`, where a record
  // begins that `records_before` records precede: it is read from there as `whole` reads it, to
  // the same end of its data, and its records are checked and counted as `whole` would.
  Status OpenSourcePieceOf(const SourceReader& whole, int64_t position, int records_before);

  // Takes over the reading of the file open on `scanner`, where it stands: the reader of a piece
  // goes on reading the file that the scanner has open, record by record, instead of opening it
  // anew. What `scanner` knows of the file stays with it, for OpenSourcePieceOf on other
  // threads. HandBackReadingTo gives the reading back, where it then stands.
  void TakeReadingOf(SourceReader& scanner);
  void HandBackReadingTo(SourceReader& scanner) { SwapReading(scanner); }

  bool SourceAtEnd() const { return !source_channel_ || source_channel_->AtEnd(); }
  // Closes the file open on SourceChannel. The failure of a read of it, after which it read as
  // ended, is returned here, so every reader of a file must look at what its close returns.
  // Closing when nothing is open does nothing.
  Status CloseSourceChannel();

  // Slots 1 to 100; slot 0 is unused. Slots are never cleared: those above the field count of
  // the last read keep what earlier reads left.
  const std::array<std::string, 101>& FieldBuffer() const { return field_buffer_; }
  // Slots 1 to 20 of the record marks.
  int32_t RecordMark(int slot) const { return record_marks_[slot]; }
  void SetRecordMark(int slot, int32_t mark) { record_marks_[slot] = mark; }
  // The file open on SourceChannel, for line reading; null when none is open.
  TextInput* SourceChannel() { return source_channel_ ? &*source_channel_ : nullptr; }
  const TextInput* SourceChannel() const { return source_channel_ ? &*source_channel_ : nullptr; }

 private:
  // Why the record just read is refused, when one of its fields is no Shift-JIS text.
  Status CheckFieldsAreShiftJis(int field_count);
  // Trades the open file, where it is read and what its records have shown, with `other`.
  void SwapReading(SourceReader& other);
  // What is known of the file `other` reads: its names, length, data end and whether its fields
  // are checked as Shift-JIS.
  void TakeFileFactsOf(const SourceReader& other);
  // `file` behind a watch on its bytes, which becomes watch_.
  std::unique_ptr<SequentialFile> Watched(std::unique_ptr<SequentialFile> file);

  FileSystem& fs_;
  std::array<std::string, 101> field_buffer_;
  std::array<int32_t, 21> record_marks_{};
  std::optional<TextInput> source_channel_;
  // The offset just past the last byte of the open file that is neither a comma nor filler: a
  // record that would begin after it holds only empty fields.
  int64_t fields_end_ = 0;
  // The open file's name, its length and the end of its data, for the readers of its pieces.
  std::string open_path_;
  int64_t length_ = 0;
  int64_t data_end_ = 0;
  // For a file opened as Shift-JIS: the watch on its bytes, owned by source_channel_. Its bytes
  // are walked as they are read: the records that lie within its whole characters need no look
  // at their fields.
  WholeCharactersFile* watch_ = nullptr;
  // For a file opened as Shift-JIS: its name, the records read so far, and why one was refused.
  bool check_fields_ = false;
  std::string path_;
  int records_read_ = 0;
  Status text_status_;
};

}  // namespace ver4conv
