#include "textio/line_writer.h"

namespace ver4conv {

Status LineWriter::Open(FileSystem& fs, const std::string& name,
                        std::unique_ptr<LineWriter>* writer) {
  std::unique_ptr<WritableFile> file;
  Status s = fs.NewWritableFile(name, &file);
  if (s.ok()) writer->reset(new LineWriter(name, std::move(file)));
  return s;
}

void LineWriter::Print(std::initializer_list<std::string_view> items) {
  for (std::string_view item : items)
    if (status_.ok()) status_ = file_->Append(item);
}

void LineWriter::PrintLine(std::initializer_list<std::string_view> items) {
  Print(items);
  Print({"\r\n"});
}

Status LineWriter::Close() {
  Status s = file_->Close();
  return status_.ok() ? s : status_;
}

}  // namespace ver4conv
