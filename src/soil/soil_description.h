// Taking a Ver4 soil text apart into the old release's three codes: admixture (MAJIRI.TXT),
// quality (SHITU.TXT) and base soil (KISHITU.TXT), adding to those dictionaries every term they
// lack so that the old release can name the soils of the converted data set.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "soil/old_soil_dictionaries.h"

namespace ver4conv {

// The working lists of one record: one or two soil texts in, three codes per text out. Slot 2
// holds "000", "000", "0000" when ComponentCount is 1.
struct SoilDescription {
  std::array<std::string, 2> SoilComponents;
  int16_t ComponentCount = 1;
  std::array<std::string, 2> MajiriCodes;
  std::array<std::string, 2> ShituCodes;
  std::array<std::string, 2> KishituCodes;
};

// Tells whether the dictionaries gained, since it last looked, an entry that may change the codes
// that a text found before. An admixture or a quality added may change what any text finds. A
// base soil added does not: its code (2000 to 4000) lies outside the range the lookups search,
// and its name is one no text that added nothing found among the base soils added before (that
// text would have added it).
class AdditionsWatch {
 public:
  // True when `added` (the dictionaries' list, which only grows) holds such an entry since the
  // last call, or is another run's list.
  bool Changed(const std::vector<AddedEntry>& added);

 private:
  size_t additions_seen_ = 0;
};

// The codes found for the soil texts met so far, while the dictionaries gain no entry that could
// change them: a data set names the same few soils layer after layer, and each would be looked
// up again with the same answer. It forgets everything when AdditionsWatch tells of a change.
// The codes of a text whose conversion added an entry are not kept.
template <typename Codes>
class SoilTextMemo {
 public:
  // The codes of `text` when they are known and still hold after the additions `added`; null
  // otherwise.
  const Codes* Find(std::string_view text, const std::vector<AddedEntry>& added) {
    ForgetIfChanged(added);
    auto it = codes_.find(text);
    return it == codes_.end() ? nullptr : &it->second;
  }
  // Keeps the codes `text` got while the dictionaries' additions were `added`.
  void Keep(std::string_view text, const std::vector<AddedEntry>& added, Codes codes) {
    ForgetIfChanged(added);
    if (codes_.size() < kMostTexts) codes_.emplace(std::string(text), std::move(codes));
  }

 private:
  // Enough for the soils of any real data set; a generated one of endless different texts
  // keeps no more.
  static constexpr size_t kMostTexts = 4096;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  void ForgetIfChanged(const std::vector<AddedEntry>& added) {
    if (watch_.Changed(added)) codes_.clear();
  }
  AdditionsWatch watch_;
  std::unordered_map<std::string, Codes, TextHash, std::equal_to<>> codes_;
};

// Of one soil text: admixture, quality and base-soil code.
using SoilCodeMemo = SoilTextMemo<std::array<std::string, 3>>;

// Fills the codes of `d`. A component whose text is empty needs no dictionary. Fails when a
// dictionary that a component needs cannot be read or extended. With `memo`, a text converted
// before under the same dictionaries takes the codes it got then.
Status ConvertSoilDescription(OldSoilDictionaries& dictionaries, SoilDescription& d,
                              SoilCodeMemo* memo = nullptr);

}  // namespace ver4conv
