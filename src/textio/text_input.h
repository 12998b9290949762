// A text file read the way the old release reads its files: Input-style fields and lines from a
// read position. The whole file is held in memory; data-set files are small.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace ver4conv {

class TextInput {
 public:
  TextInput() = default;
  explicit TextInput(std::string contents) : data_(std::move(contents)) {}

  // Reads the whole file; fails when it does not exist or cannot be read.
  static Status Open(FileSystem& fs, const std::string& name, TextInput* input);

  // Input-style field reading: blanks in front skipped; a field in double quotes is the text up
  // to the next quote, and whatever follows it up to the comma or line end is skipped; any other
  // field runs to the next comma or line end, without its trailing blanks. The comma or the line
  // end (CR, CR LF, or a lone LF) that ends the field is consumed. False when no byte is left.
  bool ReadField(std::string* field);

  // The text up to the next line end (CR, CR LF or a lone LF), which is consumed. False when no
  // byte is left.
  bool ReadLine(std::string* line);

  // Passes over CR and LF bytes: the empty lines before the next entry of a list.
  void SkipLineEnds() {
    while (AtLineEnd()) ++pos_;
  }

  // 1 plus the number of bytes consumed.
  int64_t ReadPosition() const { return static_cast<int64_t>(pos_) + 1; }
  int64_t Length() const { return static_cast<int64_t>(data_.size()); }
  // True when one byte or none is left: a single stray byte after the last record (a line feed,
  // an end-of-file mark) is never read as data.
  bool AtEnd() const { return ReadPosition() >= Length(); }

 private:
  bool AtLineEnd() const {
    return pos_ < data_.size() && (data_[pos_] == '\r' || data_[pos_] == '\n');
  }
  void ConsumeLineEnd();

  std::string data_;
  size_t pos_ = 0;
};

}  // namespace ver4conv
