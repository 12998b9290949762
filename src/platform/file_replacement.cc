#include "platform/file_replacement.h"

#include "base/sjis.h"
#include "platform/error_texts.h"

namespace ver4conv {
namespace {

// The byte offset just after the last "\" that is a character of its own (0 when none).
size_t AfterLastBackslash(const std::string& name) {
  size_t after = 0;
  for (size_t pos = 0; pos < name.size(); pos += sjis::CharLength(name, pos))
    if (name[pos] == '\\') after = pos + 1;
  return after;
}

}  // namespace

FileReplacement::FileReplacement(FileSystem& fs, std::string target, std::string temporary)
    : fs_(fs), target_(std::move(target)), temporary_(std::move(temporary)) {}

FileReplacement::~FileReplacement() {
  if (!committed_) RollBack();
}

void FileReplacement::RollBack() {
  if (file_) {
    // Ignored on purpose: the copy is thrown away, and a leftover is overwritten by the next run.
    (void)file_->Close();
    file_.reset();
    (void)fs_.DeleteFile(temporary_);
  }
}

Status FileReplacement::Open() {
  // A target shared through a symbolic link is replaced where it lies, so that every place that
  // links to it sees the new content; the temporary goes beside it, as the rename needs.
  std::string real;
  Status s = fs_.LinkTarget(target_, &real);
  if (!s.ok()) return s;
  if (real != target_) {
    temporary_ = real.substr(0, AfterLastBackslash(real)) +
                 temporary_.substr(AfterLastBackslash(temporary_));
    target_ = real;
  }
  s = fs_.NewWritableFile(temporary_, &file_);
  if (!s.ok()) file_.reset();
  return s;
}

Status FileReplacement::Append(std::string_view data) {
  Status s = file_ ? file_->Append(data) : Status::Error(temporary_, Cause(Errors().file_closed));
  if (!s.ok()) RollBack();
  return s;
}

Status FileReplacement::Commit(const CopyCheck& check) {
  if (!file_) return Status::Error(temporary_, Cause(Errors().file_closed));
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
