#include "textio/line_writer.h"

#include <cstring>

namespace ver4conv {
namespace {

// memcpy for the few bytes an item mostly has (a code, a comma, a number), with moves of fixed
// sizes that stay within the item: a call to the library's memcpy per item costs more than the
// copy.
inline void CopyItem(char* out, const char* p, size_t n) {
  if (n >= 8 && n <= 16) {
    std::memcpy(out, p, 8);
    std::memcpy(out + n - 8, p + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(out, p, 4);
    std::memcpy(out + n - 4, p + n - 4, 4);
  } else if (n > 0 && n < 4) {
    out[0] = p[0];
    out[n / 2] = p[n / 2];
    out[n - 1] = p[n - 1];
  } else if (n > 16) {
    std::memcpy(out, p, n);
  }
}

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
  if (status_.ok() && used_ > 0) status_ = file_->Append(std::string_view(pending_.get(), used_));
  used_ = 0;
}

void LineWriter::Put(std::initializer_list<std::string_view> items, bool end_line) {
  // The size is known before a byte is copied, so the items go straight into place, with no
  // check of the room left per item.
  size_t size = end_line ? 2 : 0;
  for (std::string_view item : items) size += item.size();
  if (used_ + size > capacity_) {
    HandOver();
    // A line longer than the whole buffer makes it grow, once.
    if (size > capacity_) {
      pending_.reset(new char[size]);
      capacity_ = size;
    }
  }
  char* out = pending_.get() + used_;
  for (std::string_view item : items) {
    CopyItem(out, item.data(), item.size());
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
  Status s = file_->Close();
  return status_.ok() ? s : status_;
}

}  // namespace ver4conv
