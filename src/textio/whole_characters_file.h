// A Ver4 file read through a watch on its bytes: each piece is passed on as it stands and walked
// as Shift-JIS on the way, so that the reader knows how far the file is whole characters from
// where its reading began (the start of the file, or of a record for a reader of a piece of it).
// A record that lies within that part needs no look at its fields: every field is cut from it
// at commas, quotes, blanks and line ends, none of which is ever half of a character, so each
// field is whole characters too.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/file_system.h"

namespace ver4conv {

class WholeCharactersFile : public SequentialFile {
 public:
  explicit WholeCharactersFile(std::unique_ptr<SequentialFile> file) : file_(std::move(file)) {}

  int64_t Length() const override { return file_->Length(); }
  Status ReadAt(int64_t offset, size_t n, std::string_view* got, char* scratch) override;

  // The bytes from the first read's offset up to here are whole characters of code page 932; a
  // byte that is not, or a read out of order, ends the walk here. 0 before the first read.
  int64_t WholeUpTo() const { return whole_up_to_; }
  // Ends the walk where it stands: what is read from now on is passed over, not taken.
  void StopWalking() { stopped_ = true; }

 private:
  void Walk(int64_t offset, std::string_view bytes);

  std::unique_ptr<SequentialFile> file_;
  int64_t whole_up_to_ = 0;
  int64_t walked_to_ = 0;      // the end of the bytes walked; the next read must begin there
  bool lead_pending_ = false;  // the last byte walked is a lead byte, its trail still to come
  bool started_ = false;
  bool stopped_ = false;
};

}  // namespace ver4conv
