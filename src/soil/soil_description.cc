#include "soil/soil_description.h"

#include "base/sjis.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

// Positions below are byte offsets that sjis::Find gives, so every cut falls on a character
// boundary.
constexpr size_t npos = std::string::npos;

struct Words {
  std::string mix = Sjis("混");
  std::string jiri = Sjis("じり");
  std::string ri = Sjis("り");
  std::string quality = Sjis("質");
};

const Words& W() {
  static const Words words;
  return words;
}

bool StartsAt(const std::string& text, size_t pos, const std::string& word) {
  return text.compare(pos, word.size(), word) == 0;
}

// Adds the first `cut` bytes of `rest` as a new term and leaves what follows them in `rest`.
Status AddLeadingTerm(OldSoilDictionaries& dictionaries, SoilDictionary dictionary,
                      std::string& rest, size_t cut, std::string& code) {
  Status s = dictionaries.Add(dictionary, rest.substr(0, cut), &code);
  if (s.ok()) rest = rest.substr(cut);
  return s;
}

// `rest` without the first occurrence of `word`.
void RemoveFirst(std::string& rest, const std::string& word) {
  size_t p = sjis::Find(rest, word);
  rest = rest.substr(0, p) + rest.substr(p + word.size());
}

Status ConvertComponent(OldSoilDictionaries& dictionaries, std::string rest, std::string& majiri,
                        std::string& shitu, std::string& kishitu) {
  KeyMatch match;

  // A: an admixture term known to MAJIRI.TXT, matched up to its "混"; the suffix "じり" or "り"
  // goes with it, the text before it stays.
  Status s = dictionaries.FindAdmixture(rest, &match);
  if (!s.ok()) return s;
  const bool found = match.found;
  if (found) {
    size_t p = sjis::Find(rest, match.key);
    size_t q = p + match.key.size();
    std::string kept = StartsAt(rest, q, W().jiri) ? rest.substr(q + W().jiri.size())
                       : StartsAt(rest, q, W().ri) ? rest.substr(q + W().ri.size())
                                                   : std::string();
    rest = rest.substr(0, p) + kept;
    majiri = match.code;
  }

  // B: a new admixture term, everything up to and including the suffix after the first "混".
  // Without a suffix there is no term to add; the text is left as it is.
  size_t mix = found ? npos : sjis::Find(rest, W().mix);
  if (mix != npos) {
    size_t after = mix + W().mix.size();
    size_t cut = StartsAt(rest, after, W().jiri) ? after + W().jiri.size()
                 : StartsAt(rest, after, W().ri) ? after + W().ri.size()
                                                 : npos;
    if (cut != npos) {
      s = AddLeadingTerm(dictionaries, SoilDictionary::kMajiri, rest, cut, majiri);
      if (!s.ok()) return s;
    }
  }

  // C: a compound of a quality word and a base soil (a key holding "質").
  if (!rest.empty()) {
    s = dictionaries.FindBaseSoil(rest, true, &match);
    if (!s.ok()) return s;
    if (match.found) {
      RemoveFirst(rest, match.key);
      kishitu = match.code;
    }
  }

  // D: a quality term known to SHITU.TXT, taken out wherever it stands; E: else a new one, up to
  // and including the first "質".
  if (!rest.empty()) {
    s = dictionaries.FindQuality(rest, &match);
    if (!s.ok()) return s;
    if (match.found) {
      RemoveFirst(rest, match.key);
      shitu = match.code;
    }
    size_t quality = match.found ? npos : sjis::Find(rest, W().quality);
    if (quality != npos) {
      s = AddLeadingTerm(dictionaries, SoilDictionary::kShitu, rest, quality + W().quality.size(),
                         shitu);
      if (!s.ok()) return s;
    }
  }

  // F: the base soil: a key that is the whole rest, or else the base soil added for the same
  // term before (codes 2000 to 3999, outside the search range: without it every meeting of an
  // unknown soil would add another line), or else a new entry named by the rest.
  if (!rest.empty()) {
    s = dictionaries.FindBaseSoil(rest, false, &match);
    if (!s.ok()) return s;
    if (match.found) kishitu = match.code;
    if (!match.found || sjis::CharCount(match.key) != sjis::CharCount(rest)) {
      KeyMatch earlier;
      s = dictionaries.FindAddedBaseSoil(rest, &earlier);
      if (!s.ok()) return s;
      if (earlier.found) {
        kishitu = earlier.code;
        return Status::Ok();
      }
      return dictionaries.Add(SoilDictionary::kKishitu, rest, &kishitu);
    }
  }
  return Status::Ok();
}

}  // namespace

bool AdditionsWatch::Changed(const std::vector<AddedEntry>& added) {
  // A shorter list is another run's dictionaries: nothing found holds for them.
  bool changed = added.size() < additions_seen_;
  for (size_t i = changed ? added.size() : additions_seen_; i < added.size() && !changed; ++i)
    changed = added[i].dictionary != DictionaryFileName(SoilDictionary::kKishitu);
  additions_seen_ = added.size();
  return changed;
}

Status ConvertSoilDescription(OldSoilDictionaries& dictionaries, SoilDescription& d,
                              SoilCodeMemo* memo) {
  d.MajiriCodes = {"000", "000"};
  d.ShituCodes = {"000", "000"};
  d.KishituCodes = {"0000", "0000"};
  for (int k = 0; k < d.ComponentCount && k < 2; ++k) {
    const std::string& text = d.SoilComponents[k];
    if (text.empty()) continue;
    const size_t additions = dictionaries.added().size();
    if (const auto* known = memo ? memo->Find(text, dictionaries.added()) : nullptr) {
      d.MajiriCodes[k] = (*known)[0];
      d.ShituCodes[k] = (*known)[1];
      d.KishituCodes[k] = (*known)[2];
      continue;
    }
    Status s =
        ConvertComponent(dictionaries, text, d.MajiriCodes[k], d.ShituCodes[k], d.KishituCodes[k]);
    if (!s.ok()) return s;
    if (memo && dictionaries.added().size() == additions)
      memo->Keep(text, dictionaries.added(),
                 {d.MajiriCodes[k], d.ShituCodes[k], d.KishituCodes[k]});
  }
  return Status::Ok();
}

}  // namespace ver4conv
