// A text file read the way the old release reads its files: Input-style fields and lines from a
// read position. The text is either held whole (small files, texts already in memory) or read
// from an open file through a buffer of a fixed size, refilled as the fields are consumed, so
// that a file of any size takes the same memory; only a field or line longer than the buffer
// makes it grow, for as long as that field is read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace ver4conv {

class TextInput {
 public:
  TextInput() = default;
  explicit TextInput(std::string contents);
  // The first `data_end` bytes of `file`, followed by `ending`: a reader that has trimmed what
  // stands at the end of the file puts its own ending in its place. Errors name `name`.
  // Read from offset `start` on, with ReadPosition() counted from the start of the file.
  TextInput(std::unique_ptr<SequentialFile> file, std::string name, int64_t data_end,
            std::string_view ending, int64_t start = 0);
  TextInput(TextInput&&) = default;
  TextInput& operator=(TextInput&&) = default;

  // Reads the whole file; fails when it does not exist or cannot be read.
  static Status Open(FileSystem& fs, const std::string& name, TextInput* input);

  // Input-style field reading: blanks in front skipped; a field in double quotes is the text up
  // to the next quote, and whatever follows it up to the comma or line end is skipped; any other
  // field runs to the next comma or line end, without its trailing blanks. The comma or the line
  // end (CR, CR LF, or a lone LF) that ends the field is consumed. False when no byte is left,
  // or when reading the file failed (status() says so).
  bool ReadField(std::string* field);
  // ReadField for `count` fields in a row, each one that no byte is left for, or that a failed
  // read cuts short, made empty; true when ReadField would have been true for every one. A
  // record's fields are read in one call: most are short or empty, and one call per field would
  // cost more than reading it.
  bool ReadFields(std::string* fields, int count);
  // Passes over `count` fields exactly as ReadFields reads them, without keeping them: where the
  // records of a file begin is found ahead of reading them.
  bool SkipFields(int count);

  // The text up to the next line end (CR, CR LF or a lone LF), which is consumed. False when no
  // byte is left, or when reading the file failed.
  bool ReadLine(std::string* line);

  // Passes over CR and LF bytes: the empty lines before the next entry of a list.
  void SkipLineEnds();

  // 1 plus the number of bytes consumed.
  int64_t ReadPosition() const { return base_ + static_cast<int64_t>(pos_) + 1; }
  int64_t Length() const { return length_; }
  // True when one byte or none is left: a single stray byte after the last record (a line feed,
  // an end-of-file mark) is never read as data. True as well once a read of the file failed.
  bool AtEnd() const { return !status_.ok() || ReadPosition() >= Length(); }
  // OK, or the failure of a read of the file, after which nothing more is read.
  const Status& status() const { return status_; }

 private:
  // The next byte, read from the file when the buffer holds no more; -1 at the end.
  int Peek();
  // Moves what is left of the buffer to its front and appends the next piece of the text to it;
  // false when nothing is left to append (the end, or a read that failed).
  bool Refill();
  // The number of bytes from the read position up to the first byte that ends a field (when
  // `comma`) or a line, or up to the end of the text; the buffer then holds them all.
  size_t ScanToEnd(bool comma);
  void ConsumeLineEnd();
  // ReadFields and SkipFields, into `fields[0]` to `fields[count - 1]`.
  template <class Fields>
  bool ReadFieldsInto(Fields fields, int count);
  // ReadField for a field in quotes, or one that the buffer does not hold with the byte after it.
  template <class Field>
  bool ReadFieldAtTheEdge(Field* field);

  std::string buffer_;  // the bytes of the text from offset base_ on
  size_t pos_ = 0;      // the read position within buffer_
  int64_t base_ = 0;
  int64_t length_ = 0;
  std::unique_ptr<SequentialFile> file_;  // null when the text is held whole
  std::string name_;
  int64_t file_left_ = 0;  // bytes of the file up to data_end not yet in the buffer
  std::string ending_;     // appended once the file's bytes are all in
  Status status_;
};

}  // namespace ver4conv
