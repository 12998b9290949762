#include "soil/soil_description.h"

#include "platform/encoding.h"
#include "textio/number_format.h"
#include "base/sjis.h"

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
  std::string paren = Sjis("（");
};

const Words& W() {
  static const Words words;
  return words;
}

bool StartsAt(const std::string& text, size_t pos, const std::string& word) {
  return text.compare(pos, word.size(), word) == 0;
}

// The key of a KISHITU.TXT entry: its name up to the first "（".
std::string KishituKey(const std::string& name) {
  size_t paren = sjis::Find(name, W().paren);
  return paren == npos ? name : name.substr(0, paren);
}

bool InSearchRange(const DictionaryEntry& entry) {
  double code = NumberFromText(entry[0]);
  return code > 4999 && code < 5500;
}

// The base soil this system added earlier for the same term (codes 2000 to 3999), the first in
// file order: without it every meeting of an unknown soil would add another line.
const DictionaryEntry* AddedEarlier(const std::vector<DictionaryEntry>& entries,
                                    const std::string& term) {
  const std::string name = AddedEntryName(term);
  for (const DictionaryEntry& entry : entries) {
    double code = NumberFromText(entry[0]);
    if (code >= 2000 && code <= 3999 && entry[1] == name) return &entry;
  }
  return nullptr;
}

// The KISHITU.TXT entry of the search range with the longest key (in characters) that occurs in
// `rest`, the earlier one on equal length; `need_quality` asks for keys holding "質".
const DictionaryEntry* LongestKey(const std::vector<DictionaryEntry>& entries,
                                  const std::string& rest, bool need_quality, std::string* key) {
  const DictionaryEntry* best = nullptr;
  size_t best_length = 0;
  for (const DictionaryEntry& entry : entries) {
    if (!InSearchRange(entry)) continue;
    std::string k = KishituKey(entry[1]);
    if (need_quality && !sjis::Contains(k, W().quality)) continue;
    if (!sjis::Contains(rest, k)) continue;
    size_t length = sjis::CharCount(k);
    if (best == nullptr || length > best_length) {
      best = &entry;
      best_length = length;
      *key = k;
    }
  }
  return best;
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
  std::vector<DictionaryEntry> entries;

  // A: an admixture term known to MAJIRI.TXT, matched up to its "混"; the suffix "じり" or "り"
  // goes with it, the text before it stays.
  Status s = dictionaries.Entries(SoilDictionary::kMajiri, &entries);
  if (!s.ok()) return s;
  bool found = false;
  for (const DictionaryEntry& entry : entries) {
    size_t mix = sjis::Find(entry[1], W().mix);
    if (mix == npos) continue;
    std::string key = entry[1].substr(0, mix + W().mix.size());
    size_t p = sjis::Find(rest, key);
    if (p == npos) continue;
    size_t q = p + key.size();
    std::string kept = StartsAt(rest, q, W().jiri) ? rest.substr(q + W().jiri.size())
                       : StartsAt(rest, q, W().ri) ? rest.substr(q + W().ri.size())
                                                   : std::string();
    rest = rest.substr(0, p) + kept;
    majiri = entry[0];
    found = true;
    break;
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
    s = dictionaries.Entries(SoilDictionary::kKishitu, &entries);
    if (!s.ok()) return s;
    std::string key;
    if (const DictionaryEntry* winner = LongestKey(entries, rest, true, &key)) {
      RemoveFirst(rest, key);
      kishitu = (*winner)[0];
    }
  }

  // D: a quality term known to SHITU.TXT, taken out wherever it stands; E: else a new one, up to
  // and including the first "質".
  if (!rest.empty()) {
    s = dictionaries.Entries(SoilDictionary::kShitu, &entries);
    if (!s.ok()) return s;
    found = false;
    for (const DictionaryEntry& entry : entries) {
      if (!sjis::Contains(rest, entry[1])) continue;
      RemoveFirst(rest, entry[1]);
      shitu = entry[0];
      found = true;
      break;
    }
    size_t quality = found ? npos : sjis::Find(rest, W().quality);
    if (quality != npos) {
      s = AddLeadingTerm(dictionaries, SoilDictionary::kShitu, rest, quality + W().quality.size(),
                         shitu);
      if (!s.ok()) return s;
    }
  }

  // F: the base soil: a key that is the whole rest, or else a new entry named by the rest.
  if (!rest.empty()) {
    s = dictionaries.Entries(SoilDictionary::kKishitu, &entries);
    if (!s.ok()) return s;
    std::string key;
    const DictionaryEntry* winner = LongestKey(entries, rest, false, &key);
    if (winner != nullptr) kishitu = (*winner)[0];
    if (winner == nullptr || sjis::CharCount(key) != sjis::CharCount(rest)) {
      if (const DictionaryEntry* earlier = AddedEarlier(entries, rest)) {
        kishitu = (*earlier)[0];
        return Status::Ok();
      }
      return dictionaries.Add(SoilDictionary::kKishitu, rest, &kishitu);
    }
  }
  return Status::Ok();
}

}  // namespace

Status OldSoilDictionaries::CheckFolder() const {
  if (folder_.empty())
    return Status::Error(
        settings_file_,
        "names no old-release pattern folder, so the soil codes cannot be looked up");
  return Status::Ok();
}

const Status& OldSoilDictionaries::Lock() {
  if (!lock_tried_) {
    lock_tried_ = true;
    bool waited = false;
    lock_status_ = fs_.LockFolder(
        folder_,
        [&] {
          waited = true;
          if (on_wait_) on_wait_(folder_, true);
        },
        &lock_);
    if (waited && on_wait_) on_wait_(folder_, false);
  }
  return lock_status_;
}

Status OldSoilDictionaries::Entries(SoilDictionary dictionary,
                                    std::vector<DictionaryEntry>* entries) {
  Status s = CheckFolder();
  // Without the lock (a read-only folder) the dictionaries are still read: a data set that
  // needs no addition converts as well, so the lock's failure is ignored here on purpose.
  if (s.ok()) Lock();
  return s.ok() ? ReadDictionaryEntries(fs_, folder_ + DictionaryFileName(dictionary), entries) : s;
}

Status OldSoilDictionaries::Add(SoilDictionary dictionary, const std::string& term,
                                std::string* code) {
  Status s = CheckFolder();
  // An addition without the lock could be lost to, or hand its code to, another run.
  if (s.ok() && !Lock().ok())
    s = Status::Error(lock_status_.file(), lock_status_.cause() + "; without this lock no term " +
                                               "can be added to " + DictionaryFileName(dictionary));
  if (s.ok()) s = AddDictionaryEntry(fs_, folder_, dictionary, term, code);
  // Reported as the dictionary holds it: made safe and cut to its 20 bytes.
  if (s.ok()) added_.push_back({DictionaryFileName(dictionary), *code, AddedEntryName(term)});
  return s;
}

Status ConvertSoilDescription(OldSoilDictionaries& dictionaries, SoilDescription& d) {
  d.MajiriCodes = {"000", "000"};
  d.ShituCodes = {"000", "000"};
  d.KishituCodes = {"0000", "0000"};
  for (int k = 0; k < d.ComponentCount && k < 2; ++k) {
    if (d.SoilComponents[k].empty()) continue;
    Status s = ConvertComponent(dictionaries, d.SoilComponents[k], d.MajiriCodes[k],
                                d.ShituCodes[k], d.KishituCodes[k]);
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

}  // namespace ver4conv
