// "X1.TXT" to "N1.txt" and "N1A.txt": the soil text of each layer, one soil or an alternation
// of two ("…と…の互層"), becomes the old release's admixture, quality and base-soil codes.
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"
#include "platform/encoding.h"
#include "settings/pattern_folder_settings.h"
#include "soil/soil_description.h"
#include "textio/split_wrap.h"

namespace ver4conv {
namespace {

// The one or two soil texts of a layer's description.
void TakeApart(const std::string& text, SoilDescription& d) {
  static const std::string kAlternation = Sjis("互層"), kAnd = Sjis("と"), kOf = Sjis("の");
  d.SoilComponents = {"", ""};
  SplitResult alternation = SplitAtFirst(text, kAlternation);
  if (alternation.position == 0) {
    d.ComponentCount = 1;
    d.SoilComponents[0] = text;
    return;
  }
  d.ComponentCount = 2;
  SplitResult first = SplitAtFirst(alternation.before, kAnd);
  d.SoilComponents[0] = first.before;
  d.SoilComponents[1] = SplitAtFirst(first.after, kOf).before;
}

}  // namespace

Status ConvertX1(ConversionContext& ctx) {
  // Holds the pattern folder's lock from its first lookup to the end of this conversion, and the
  // dictionaries with this run's additions until they are written.
  OldSoilDictionaries dictionaries(ctx.fs, ctx.old_pattern_folder,
                                   SettingsFilePath(ctx.fs, ctx.system_folder, "Patdat.ini"),
                                   ctx.on_folder_wait, ctx.threads);
  SoilDescription d;
  SoilCodeMemo memo;
  Status s = RunConversion(
      ctx, "X1.TXT", 4, {"N1.txt", "N1A.txt"},
      [&](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        TakeApart(field[4], d);
        Status converted = ConvertSoilDescription(dictionaries, d, &memo);
        if (!converted.ok()) return converted;
        std::string front = NextLineNumber(c) + "," + Field2Item(c, field[2]) + ",";
        out[0]->PrintLine({front, d.MajiriCodes[0], d.ShituCodes[0], d.KishituCodes[0], ",",
                           d.MajiriCodes[1], d.ShituCodes[1], d.KishituCodes[1]});
        out[1]->PrintLine({front, d.MajiriCodes[0], ",", d.ShituCodes[0], ",", d.KishituCodes[0],
                           ",", d.MajiriCodes[1], ",", d.ShituCodes[1], ",", d.KishituCodes[1]});
        return Status::Ok();
      },
      // After the last record and before X1.TXT goes: each dictionary that gained entries is
      // written once. A run that fails earlier leaves them as they were.
      [&](ConversionContext&) { return dictionaries.WriteChanges(); });
  ctx.added_entries.insert(ctx.added_entries.end(), dictionaries.written().begin(),
                           dictionaries.written().end());
  return s;
}

}  // namespace ver4conv
