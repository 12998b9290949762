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
  // Ignored on purpose: the copy is thrown away, and a leftover is overwritten by the next run.
  if (file_) (void)file_->Close();
  file_.reset();
  if (temporary_made_) (void)fs_.DeleteFile(temporary_);
  temporary_made_ = false;
  settled_ = false;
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
  temporary_made_ = s.ok();
  return s;
}

Status FileReplacement::Append(std::string_view data) {
  Status s = file_ ? file_->Append(data) : Status::Error(temporary_, Cause(Errors().file_closed));
  if (!s.ok()) RollBack();
  return s;
}

Status FileReplacement::StartSync() {
  Status s = file_ ? file_->StartSync() : Status::Error(temporary_, Cause(Errors().file_closed));
  if (!s.ok()) RollBack();
  return s;
}

Status FileReplacement::Settle(const CopyCheck& check) {
  if (!file_) return Status::Error(temporary_, Cause(Errors().file_closed));
  Status s = file_->Sync();
  if (s.ok()) s = file_->Close();
  if (s.ok() && check) s = check(temporary_);
  if (!s.ok()) {
    RollBack();
    return s;
  }
  file_.reset();
  settled_ = true;
  return s;
}

Status FileReplacement::Commit(const CopyCheck& check) {
  Status s = Settle(check);
  if (s.ok()) s = fs_.ReplaceFile(temporary_, target_);
  if (!s.ok()) {
    RollBack();
    return s;
  }
  temporary_made_ = false;
  committed_ = true;
  return s;
}

Status FileReplacement::CommitTogether(const std::vector<FileReplacement*>& replacements,
                                       size_t* committed) {
  *committed = 0;
  std::vector<FileRenaming> renamings;
  for (FileReplacement* r : replacements) {
    if (!r->settled_) return Status::Error(r->temporary_, Cause(Errors().file_closed));
    renamings.push_back({r->temporary_, r->target_});
  }
  if (replacements.empty()) return Status::Ok();
  Status s = replacements.front()->fs_.ReplaceFiles(renamings, committed);
  for (size_t i = 0; i < replacements.size(); ++i) {
    if (i < *committed) {
      replacements[i]->temporary_made_ = false;
      replacements[i]->committed_ = true;
    } else {
      replacements[i]->RollBack();
    }
  }
  return s;
}

}  // namespace ver4conv
