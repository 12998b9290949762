#include "platform/file_replacement.h"

namespace ver4conv {

FileReplacement::FileReplacement(FileSystem& fs, std::string target, std::string temporary)
    : fs_(fs), target_(std::move(target)), temporary_(std::move(temporary)) {}

FileReplacement::~FileReplacement() {
  if (!committed_) RollBack();
}

void FileReplacement::RollBack() {
  if (file_) {
    file_->Close();
    file_.reset();
    fs_.DeleteFile(temporary_);
  }
}

Status FileReplacement::Open() {
  Status s = fs_.NewWritableFile(temporary_, FileSystem::WriteMode::kTruncate, &file_);
  if (!s.ok()) file_.reset();
  return s;
}

Status FileReplacement::Append(std::string_view data) {
  Status s = file_ ? file_->Append(data) : Status::Error(temporary_, "not open");
  if (!s.ok()) RollBack();
  return s;
}

Status FileReplacement::Commit(const CopyCheck& check) {
  if (!file_) return Status::Error(temporary_, "not open");
  Status s = file_->Sync();
  if (s.ok()) s = file_->Close();
  if (s.ok() && check) s = check(temporary_);
  if (s.ok()) s = fs_.ReplaceFile(temporary_, target_);
  if (!s.ok()) {
    RollBack();
    return s;
  }
  file_.reset();
  committed_ = true;
  return s;
}

}  // namespace ver4conv
