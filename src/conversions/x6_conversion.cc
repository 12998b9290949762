// "X6.TXT" to "N6.txt" and "D40.txt": the twenty name slots of each record become masks of
// fifteen "0"/"1" against the old release's name lists "L9.txt" and "L22.txt".
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "base/trim.h"
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "settings/pattern_folder_settings.h"
#include "textio/text_input.h"

namespace ver4conv {
namespace {

constexpr int kListSize = 15;

// The fields written by a picture after the depth, each right-justified in its width.
struct Measure {
  int field;
  std::string_view picture;
  int width;
};
constexpr Measure kMeasures[] = {
    {5, "###0.00", 7}, {6, "###0.00", 7}, {7, "##0", 3}, {8, "##0", 3}};
using NameList = std::array<std::string, kListSize>;

// The names of the first 15 records (two fields each, the second the name) of a list. A list
// that is missing or shorter is an error: masks against an unknown list would be wrong data.
Status ReadNameList(FileSystem& fs, const std::string& name, NameList* list) {
  TextInput input;
  Status s = TextInput::Open(fs, name, &input);
  if (!s.ok()) return s;
  for (std::string& entry : *list) {
    std::string ignored;
    if (input.AtEnd() || !input.ReadField(&ignored) || !input.ReadField(&entry))
      return Status::Error(name, Cause(Errors().fewer_than_15_names));
    entry = TrimBlanks(entry);
  }
  return Status::Ok();
}

// The name slots of a record without their blanks, told apart as the masks need them: most
// slots are empty, and the few names a record holds are then looked up in each list once.
struct SlotNames {
  std::array<std::string_view, 20> names;  // the distinct names of the non-empty slots
  size_t count = 0;
  bool any_empty = false;

  bool Holds(std::string_view name) const {
    if (name.empty()) return any_empty;
    return std::find(names.begin(), names.begin() + count, name) != names.begin() + count;
  }
};

SlotNames ReadSlots(const std::array<std::string, 101>& field) {
  SlotNames slots;
  for (int i = 0; i < 20; ++i) {
    std::string_view slot = TrimmedView(field[29 + i]);
    if (slot.empty())
      slots.any_empty = true;
    else if (!slots.Holds(slot))
      slots.names[slots.count++] = slot;
  }
  return slots;
}

// Where each name stands in a list, so that the few names of a record find their places at once
// instead of being compared with every name of the list.
class ListPositions {
 public:
  // `list` must outlive this: the names are looked up where the list holds them.
  explicit ListPositions(const NameList& list) {
    for (int m = 0; m < kListSize; ++m) {
      if (list[m].empty())
        empty_ |= 1u << m;
      else
        by_name_[list[m]] |= 1u << m;
    }
  }

  // "1" where the list's name is one of the record's, and where it is empty when a slot was.
  std::string Mask(const SlotNames& slots) const {
    uint32_t held = slots.any_empty ? empty_ : 0;
    for (size_t i = 0; i < slots.count; ++i) {
      auto found = by_name_.find(slots.names[i]);
      if (found != by_name_.end()) held |= found->second;
    }
    std::string mask(kListSize, '0');
    for (int m = 0; m < kListSize; ++m)
      if ((held >> m) & 1) mask[m] = '1';
    return mask;
  }

 private:
  std::unordered_map<std::string_view, uint32_t> by_name_;  // the positions of each name
  uint32_t empty_ = 0;                                      // those of the empty names
};

}  // namespace

Status ConvertX6(ConversionContext& ctx) {
  int64_t length = ctx.fs.FileLength(ctx.Ver4PathOf("X6.TXT"));
  if (length < 0) return Status::Ok();
  if (length == 0) return ctx.DropVer4File("X6.TXT");
  // Without the old release's pattern folder the lists are unknown; the file stays unconverted,
  // and the user is told so that the run does not look complete.
  // A settings file that exists but cannot be read is no "not set": the run stops naming it.
  std::string folder;
  Status setting = ReadOldPatternFolder(ctx.fs, ctx.system_folder, &folder);
  if (!setting.ok()) return setting;
  if (folder.empty()) {
    ctx.notices.push_back(
        Sjis("X6.TXT: Patdat.ini に旧バージョンのパターンフォルダの設定がない"
             "ため、変換せずにそのまま残しました。"));
    return Status::Ok();
  }
  NameList l9, l22;
  Status s = ReadNameList(ctx.fs, folder + "L9.txt", &l9);
  if (s.ok()) s = ReadNameList(ctx.fs, folder + "L22.txt", &l22);
  if (!s.ok()) return s;
  std::array<bool, kListSize> l22_only{};
  for (int j = 0; j < kListSize; ++j)
    l22_only[j] = std::find(l9.begin(), l9.end(), l22[j]) == l9.end();
  const ListPositions in_l9(l9), in_l22(l22);

  return RunConversion(
      ctx, "X6.TXT", 68, {"N6.txt", "D40.txt"},
      [&](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        SlotNames slots = ReadSlots(field);
        // Matched once: the mask tells D40.txt's lines too.
        const std::string l22_mask = in_l22.Mask(slots);
        bool to_d40 = false;
        for (int j = 0; j < kListSize && !to_d40; ++j) to_d40 = l22_only[j] && l22_mask[j] == '1';
        std::string front = NextLineNumber(c);
        front += ',';
        front += LeftJustify(field[2], 6);
        front += ',';
        front += FormatPicture(field[3], "00");
        for (const auto& [number, picture, width] : kMeasures) {
          front += ',';
          front += PictureItem(c, field[number], picture, width);
        }
        front += ',';
        out[0]->PrintLine({front, in_l9.Mask(slots)});
        if (to_d40) out[1]->PrintLine({front, l22_mask});
        return Status::Ok();
      },
      nullptr, CarriedAcross::kOneLineNumber);
}

}  // namespace ver4conv
