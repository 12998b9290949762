// What this process last knew of each old-release dictionary file: the bytes a run read or wrote
// and the codes those bytes give. The check after a run reads the dictionaries again, right
// after the run wrote them; when it reads the very bytes remembered, it takes their codes from
// here instead of taking 10,000 entries apart a second time. Matched by the bytes themselves,
// never by times or sizes: a file that another program changed meanwhile reads as new.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "soil/dictionary_codes.h"

namespace ver4conv {

class DictionaryMemo {
 public:
  // The one of this process, shared by its runs and their threads.
  static DictionaryMemo& Shared();

  // `name` (the file's full name) holds `bytes`, whose entries have `codes`.
  void Remember(const std::string& name, std::shared_ptr<const std::string> bytes,
                std::shared_ptr<const DictionaryCodes> codes);
  // The codes remembered for `name` when it was remembered holding exactly `bytes`; null
  // otherwise.
  std::shared_ptr<const DictionaryCodes> CodesOf(const std::string& name,
                                                 const std::string& bytes) const;

 private:
  struct Known {
    std::string name;
    std::shared_ptr<const std::string> bytes;
    std::shared_ptr<const DictionaryCodes> codes;
  };
  // A run uses three dictionaries; a few more are kept for the folders of other runs.
  static constexpr size_t kMostKept = 6;

  mutable std::mutex mutex_;
  std::vector<Known> known_;  // the latest last
};

}  // namespace ver4conv
