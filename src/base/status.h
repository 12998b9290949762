// The result of an operation that can fail: success, or a message that names the file and the
// cause. Messages are Shift-JIS texts, like every other text of the system, so that a front end
// can show them beside the names the user typed.
#pragma once

#include <string>
#include <utility>

namespace ver4conv {

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Ok() { return Status(); }
  // `file` is the name as the system knows it (Windows form, Shift-JIS); `cause` says what went
  // wrong, for example the system's error text.
  static Status Error(std::string file, std::string cause) {
    Status s;
    s.failed_ = true;
    s.file_ = std::move(file);
    s.cause_ = std::move(cause);
    return s;
  }

  bool ok() const { return !failed_; }
  const std::string& file() const { return file_; }
  const std::string& cause() const { return cause_; }
  // "file: cause", or the cause alone when no file is concerned.
  std::string ToString() const { return file_.empty() ? cause_ : file_ + ": " + cause_; }

 private:
  bool failed_ = false;
  std::string file_;
  std::string cause_;
};

}  // namespace ver4conv
