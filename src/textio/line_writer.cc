/*
 * Gathers items in one buffer and passes them on in large pieces, to a file or to a string behind
 * the same interface. Print and PrintLine both go through Put, which calls HandOver once enough is
 * held; Close hands over the rest.
 */
#include "textio/line_writer.h"

#include <cstring>

#include "base/short_copy.h"

namespace ver4conv {
namespace {

class BytesInMemory : public WritableFile {
 public:
  explicit BytesInMemory(std::string* bytes) : bytes_(bytes) {}
  Status Append(std::string_view data) override {
    bytes_->append(data);
    return Status::Ok();
  }
  Status Sync() override { return Status::Ok(); }
  Status Close() override { return Status::Ok(); }

 private:
  // Borrowed: the caller's string must outlive the last Append, which may come from Close().
  std::string* bytes_;
};

}  // namespace

std::unique_ptr<LineWriter> LineWriter::InMemory(std::string name, std::string* bytes) {
  return std::unique_ptr<LineWriter>(
      new LineWriter(std::move(name), std::make_unique<BytesInMemory>(bytes)));
}

Status LineWriter::Open(FileSystem& fs, const std::string& name,
                        std::unique_ptr<LineWriter>* writer) {
  std::unique_ptr<WritableFile> file;
  Status s = fs.NewWritableFile(name, &file);
  if (s.ok()) writer->reset(new LineWriter(name, std::move(file)));
  return s;
}

void LineWriter::HandOver() {
  // After a failure nothing more is appended, yet used_ still returns to 0, so Put keeps finding
  // room.
  if (status_.ok() && used_ > 0) status_ = file_->Append(std::string_view(pending_.get(), used_));
  used_ = 0;
}

void LineWriter::Put(std::initializer_list<std::string_view> items, bool end_line) {
  // The size is known before a byte is copied, so the items go straight into place, with no
  // check of the room left per item.
  size_t size = end_line ? 2 : 0;
  for (std::string_view item : items) size += item.size();
  // used_ is below 65536 here, so a line of up to 1024 bytes fits without an early hand-over.
  if (used_ + size > capacity_) {
    HandOver();
    // A line longer than the whole buffer makes it grow, once.
    if (size > capacity_) {
      // The old bytes need no copying: HandOver has just set used_ to 0.
      pending_.reset(new char[size]);
      capacity_ = size;
    }
  }
  char* out = pending_.get() + used_;
  for (std::string_view item : items) {
    CopyShort(out, item.data(), item.size());
    out += item.size();
  }
  if (end_line) std::memcpy(out, "\r\n", 2);
  used_ += size;
  if (used_ >= kHandOverSize) HandOver();
}

void LineWriter::Print(std::initializer_list<std::string_view> items) { Put(items, false); }

void LineWriter::PrintLine(std::initializer_list<std::string_view> items) { Put(items, true); }

Status LineWriter::Close() {
  HandOver();
  // The file is closed even after a failed Append, whose status is then the one returned.
  Status s = file_->Close();
  return status_.ok() ? s : status_;
}

}  // namespace ver4conv
