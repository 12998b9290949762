/*
 * Injects failures into file writing: NewWritableFile wraps the target's file, and the wrapper
 * asks the FaultyFileSystem that made it before each Append and Sync.
 */
#include "support/faulty_file_system.h"

namespace ver4conv::testing {
namespace {

class FaultyWritableFile : public WritableFile {
 public:
  FaultyWritableFile(const FaultyFileSystem& fs, std::string name, std::unique_ptr<WritableFile> f)
      : fs_(fs), name_(std::move(name)), file_(std::move(f)) {}
  Status Append(std::string_view data) override {
    // Checked at each call, so changing `fault` affects files already open; a failed append passes
    // no bytes on.
    return fs_.Fails(FaultyFileSystem::Fault::kAppend, name_) ? FaultyFileSystem::Injected(name_)
                                                              : file_->Append(data);
  }
  Status Sync() override {
    return fs_.Fails(FaultyFileSystem::Fault::kSync, name_) ? FaultyFileSystem::Injected(name_)
                                                            : file_->Sync();
  }
  Status Close() override { return file_->Close(); }

 private:
  // Held by reference, so the file system must outlive the files it hands out.
  const FaultyFileSystem& fs_;
  std::string name_;
  std::unique_ptr<WritableFile> file_;
};

}  // namespace

Status FaultyFileSystem::NewWritableFile(const std::string& n, WriteMode m,
                                         std::unique_ptr<WritableFile>* f) {
  // Fails before the target is reached, so nothing is created or truncated and `*f` stays
  // untouched.
  if (Fails(Fault::kCreate, n)) return Injected(n);
  std::unique_ptr<WritableFile> real;
  Status s = target_.NewWritableFile(n, m, &real);
  if (s.ok()) *f = std::make_unique<FaultyWritableFile>(*this, n, std::move(real));
  return s;
}

}  // namespace ver4conv::testing
