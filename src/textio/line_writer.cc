#include "textio/line_writer.h"

namespace ver4conv {

Status LineWriter::Open(FileSystem& fs, const std::string& name,
                        std::unique_ptr<LineWriter>* writer) {
  std::unique_ptr<WritableFile> file;
  Status s = fs.NewWritableFile(name, &file);
  if (s.ok()) writer->reset(new LineWriter(name, std::move(file)));
  return s;
}

void LineWriter::HandOver() {
  if (status_.ok() && !pending_.empty()) status_ = file_->Append(pending_);
  pending_.clear();
}

void LineWriter::Print(std::initializer_list<std::string_view> items) {
  for (std::string_view item : items) pending_.append(item);
  if (pending_.size() >= kHandOverSize) HandOver();
}

void LineWriter::PrintLine(std::initializer_list<std::string_view> items) {
  for (std::string_view item : items) pending_.append(item);
  pending_.append("\r\n", 2);
  if (pending_.size() >= kHandOverSize) HandOver();
}

Status LineWriter::Close() {
  HandOver();
  Status s = file_->Close();
  return status_.ok() ? s : status_;
}

}  // namespace ver4conv
