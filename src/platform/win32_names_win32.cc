#include "platform/win32_names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/error_texts.h"
#include "platform/win32_path.h"
#include "platform/win32_text.h"

namespace ver4conv::win32 {
namespace {

// The characters whose Shift-JIS form is that of another character, and that one: code page
// 932 reads the form back as the second. These are the one-way forms of the conversion the
// POSIX side uses, so that both sides name a native file alike.
constexpr std::pair<wchar_t, wchar_t> kOneWayForms[] = {
    {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00A5, L'\\'},  {0x00AC, 0xFFE2}, {0x2014, 0x2015},
    {0x2016, 0x2225}, {0x203E, L'~'},   {0x2212, 0xFF0D}, {0x301C, 0xFF5E},
};

// True when a character of `name` has the Shift-JIS form of another character (either one of a
// one-way pair): only then can another entry have the name's form.
bool SharesAForm(std::wstring_view name) {
  return std::any_of(name.begin(), name.end(), [](wchar_t c) {
    return std::any_of(std::begin(kOneWayForms), std::end(kOneWayForms),
                       [c](const auto& form) { return c == form.first || c == form.second; });
  });
}

wchar_t ReadBackForm(wchar_t c) {
  for (const auto& [from, to] : kOneWayForms)
    if (c == from) return to;
  return c;
}

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; }

// The Shift-JIS form of a native name, one-way forms included; nothing when a character has no
// form at all or the form holds a "\".
std::optional<std::string> ShiftJisForm(std::wstring_view name) {
  std::wstring read_back(name);
  for (wchar_t& c : read_back) c = ReadBackForm(c);
  std::string sjis;
  if (read_back.find(L'\\') != std::wstring::npos || !WideToSjis(read_back, &sjis))
    return std::nullopt;
  return sjis;
}

std::wstring UpperCase(std::wstring_view name) {
  std::wstring upper(name);
  if (!upper.empty())
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(),
                  static_cast<int>(name.size()), upper.data(), static_cast<int>(upper.size()),
                  nullptr, nullptr, 0);
  return upper;
}

}  // namespace

std::optional<SjisForms> SjisFormsOf(std::wstring_view native_name) {
  std::optional<std::string> sjis = ShiftJisForm(native_name);
  if (!sjis) return std::nullopt;
  std::wstring folded(native_name);
  for (wchar_t& c : folded) c = FoldAscii(c);
  std::optional<std::string> key = ShiftJisForm(folded);
  if (!key) return std::nullopt;
  return SjisForms{*sjis, *key};
}

std::string CollisionKey(std::wstring_view native_name) {
  std::wstring upper = UpperCase(native_name);
  if (std::optional<std::string> sjis = ShiftJisForm(upper)) return *sjis;
  // A leading byte no Shift-JIS key holds keeps the two kinds of key apart.
  return "\x01" + ShownUtf8(upper);
}

std::string FaithfulName(std::wstring_view native_name) {
  std::string shown;
  for (size_t pos = 0; pos < native_name.size();) {
    wchar_t c = native_name[pos];
    bool pair = c >= 0xD800 && c < 0xDC00 && pos + 1 < native_name.size() &&
                native_name[pos + 1] >= 0xDC00 && native_name[pos + 1] < 0xE000;
    size_t length = pair ? 2 : 1;
    std::string sjis;
    // Code page 932 refuses look-alikes here, so a character it converts reads back as itself.
    if (c != L'\\' && WideToSjis(native_name.substr(pos, length), &sjis)) {
      shown += sjis;
    } else {
      unsigned code = pair ? 0x10000 + ((c - 0xD800) << 10) + (native_name[pos + 1] - 0xDC00) : c;
      char hex[16];
      std::snprintf(hex, sizeof hex, "<U+%04X>", code);
      shown += hex;
    }
    pos += length;
  }
  return shown;
}

Status MatchEntry(const std::wstring& folder, const std::wstring& leaf, std::wstring* found) {
  *found = leaf;
  // The file system itself finds a name in any ASCII letter case, and only a character of a
  // shared form (see SharesAForm) can give another name the same Shift-JIS form: for any other
  // name, the entry the file system finds is the one, and the folder is not read.
  if (leaf == L"." || leaf == L".." || !SharesAForm(leaf)) return Status::Ok();
  std::optional<SjisForms> wanted = SjisFormsOf(leaf);
  if (!wanted || leaf.find_first_of(L"*?") != std::wstring::npos) return Status::Ok();
  bool exists = GetFileAttributesW((folder + leaf).c_str()) != INVALID_FILE_ATTRIBUTES;

  std::vector<std::pair<std::wstring, std::string>> candidates;  // native name, Shift-JIS form
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &entry,
                                 FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return Status::Ok();  // the operation reports the folder
  do {
    std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    std::optional<SjisForms> forms = SjisFormsOf(name);
    if (forms && forms->key == wanted->key) candidates.emplace_back(name, forms->sjis);
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  std::sort(candidates.begin(), candidates.end());

  for (size_t i = 0; i < candidates.size(); ++i) {
    for (size_t j = i + 1; j < candidates.size(); ++j) {
      if (candidates[i].second == candidates[j].second) {
        return Status::Error(
            "", Cause(Errors().same_sjis_name,
                      {FaithfulName(candidates[i].first), FaithfulName(candidates[j].first)}));
      }
    }
  }
  if (exists || candidates.empty()) return Status::Ok();
  for (const auto& [name, sjis] : candidates) {
    if (sjis == wanted->sjis) {
      *found = name;
      return Status::Ok();
    }
  }
  *found = candidates.front().first;
  return Status::Ok();
}

}  // namespace ver4conv::win32
