// "X1.TXT" to "N1.txt" and "N1A.txt": the soil text of each layer, one soil or an alternation
// of two ("…と…の互層"), becomes the old release's admixture, quality and base-soil codes.
//
// X1 is the one conversion that changes files outside the data set: the old release's shared
// dictionaries. Its steps, in order: take the pattern folder's lock; convert, the additions made
// in memory; check X1's own outputs; write the dictionaries (if the lock is still this run's);
// let the lock go; drop X1.TXT. The promise: the shared dictionaries gain only the terms of
// outputs that passed their check, written under the lock that kept every other run from
// reading or writing them meanwhile; a run that fails or is stopped before the writing leaves
// every dictionary as it was.
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"
#include "conversions/x1_output_check.h"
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

// N1.txt and N1A.txt from X1.TXT, which stays; the additions are made to `dictionaries` only.
Status WriteX1Outputs(ConversionContext& ctx, OldSoilDictionaries& dictionaries, bool* converted) {
  SoilDescription d;
  SoilCodeMemo memo;
  return RunConversionKeepingVer4File(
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
      converted);
}

}  // namespace

Status ConvertX1(ConversionContext& ctx) {
  OldSoilDictionaries dictionaries(ctx.fs, ctx.old_pattern_folder,
                                   SettingsFilePath(ctx.fs, ctx.system_folder, "Patdat.ini"),
                                   ctx.on_folder_wait, ctx.threads);
  // 1. The lock, before the first lookup, when there is anything to look up. Its failure (a
  //    read-only folder) is kept by the dictionaries: X1 still converts when it adds nothing.
  if (ctx.fs.FileLength(ctx.Ver4PathOf("X1.TXT")) > 0) (void)dictionaries.TakeLock();
  // 2. N1.txt and N1A.txt, the additions made in memory only.
  bool converted = false;
  Status s = WriteX1Outputs(ctx, dictionaries, &converted);
  // The new copies of the dictionaries are made and checked beside X1's check of its outputs.
  if (s.ok()) dictionaries.PrepareChanges();
  // 3. A line per record and every code known, or nothing is added.
  if (s.ok() && converted) s = CheckX1Outputs(ctx, dictionaries, ctx.record_number);
  if (s.ok() && ctx.at_point) ctx.at_point("x1-checked");
  // 4. Each dictionary that gained entries, written once, if the lock is still this run's.
  if (s.ok()) s = dictionaries.WriteChanges();
  if (s.ok() && ctx.at_point) ctx.at_point("x1-written");
  ctx.added_entries.insert(ctx.added_entries.end(), dictionaries.written().begin(),
                           dictionaries.written().end());
  // 5. The other runs may go on; X1.TXT goes only now that all it gave is kept.
  dictionaries.ReleaseLock();
  if (s.ok() && converted) s = ctx.DropVer4File("X1.TXT");
  // N1.txt and N1A.txt are final: what reads them may begin while the other conversions run.
  if (s.ok() && ctx.at_point) ctx.at_point("x1-done");
  return s;
}

}  // namespace ver4conv
