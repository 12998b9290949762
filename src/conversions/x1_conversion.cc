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
//
// A run of a batch beside others waits at the lock for the runs before it, which may change the
// dictionaries. Rather than idle, it converts ahead: without the lock and adding nothing, its
// outputs checked against the dictionaries as it read them. Under the lock it reads them again;
// when each holds the very bytes it read ahead, and nothing needed adding, converting now would
// give those same outputs, and they are kept. Otherwise (a dictionary changed, a term to add, the
// work ahead failed in any way) X1 is done again under the lock as any run does it.
#include <string_view>

#include "base/sjis.h"
#include "conversions/conversion.h"
#include "conversions/conversions.h"
#include "conversions/line_items.h"
#include "conversions/x1_output_check.h"
#include "platform/encoding.h"
#include "settings/pattern_folder_settings.h"
#include "soil/soil_description.h"

namespace ver4conv {
namespace {

constexpr size_t npos = std::string_view::npos;

// The one or two soil texts of a layer's description.
void TakeApart(std::string_view text, SoilDescription& d) {
  static const std::string kAlternation = Sjis("互層"), kAnd = Sjis("と"), kOf = Sjis("の");
  size_t alternation = sjis::Find(text, kAlternation);
  if (alternation == npos) {
    d.ComponentCount = 1;
    d.SoilComponents[0].assign(text);
    d.SoilComponents[1].clear();
    return;
  }
  // "AとBの互層": A and B. Without the "と" both are empty, without the "の" B is.
  d.ComponentCount = 2;
  std::string_view before = text.substr(0, alternation);
  size_t and_at = sjis::Find(before, kAnd);
  std::string_view first, second;
  if (and_at != npos) {
    first = before.substr(0, and_at);
    std::string_view after = before.substr(and_at + kAnd.size());
    size_t of_at = sjis::Find(after, kOf);
    if (of_at != npos) second = after.substr(0, of_at);
  }
  d.SoilComponents[0].assign(first);
  d.SoilComponents[1].assign(second);
}

// The codes of a layer as its two lines hold them: N1.txt each soil's three codes joined
// ("0000005010,0000005020"), N1A.txt each code an item of its own.
struct LayerCodeItems {
  std::string joined, separate;
};

LayerCodeItems CodeItemsOf(const SoilDescription& d) {
  return {d.MajiriCodes[0] + d.ShituCodes[0] + d.KishituCodes[0] + "," + d.MajiriCodes[1] +
              d.ShituCodes[1] + d.KishituCodes[1],
          d.MajiriCodes[0] + "," + d.ShituCodes[0] + "," + d.KishituCodes[0] + "," +
              d.MajiriCodes[1] + "," + d.ShituCodes[1] + "," + d.KishituCodes[1]};
}

// The code items of every layer's soil text, the same few texts recurring layer after layer:
// each converted once and kept while the dictionaries gain nothing that changes its codes.
class LayerCodes {
 public:
  explicit LayerCodes(OldSoilDictionaries& dictionaries) : dictionaries_(dictionaries) {}

  Status Of(const std::string& text, const LayerCodeItems** items) {
    *items = layers_.Find(text, dictionaries_.added());
    if (*items) return Status::Ok();
    const size_t additions = dictionaries_.added().size();
    TakeApart(text, description_);
    Status s = ConvertSoilDescription(dictionaries_, description_, &soils_);
    if (!s.ok()) return s;
    made_ = CodeItemsOf(description_);
    *items = &made_;
    // Codes that came with an addition may differ the next time the text is met.
    if (dictionaries_.added().size() == additions) layers_.Keep(text, dictionaries_.added(), made_);
    return Status::Ok();
  }

 private:
  OldSoilDictionaries& dictionaries_;
  SoilDescription description_;
  SoilCodeMemo soils_;  // the texts of single soils, for the layers not met before
  SoilTextMemo<LayerCodeItems> layers_;
  LayerCodeItems made_;
};

// N1.txt and N1A.txt from X1.TXT, which stays; the additions are made to `dictionaries` only.
Status WriteX1Outputs(ConversionContext& ctx, OldSoilDictionaries& dictionaries, bool* converted) {
  LayerCodes layers(dictionaries);
  return RunConversionKeepingVer4File(
      ctx, "X1.TXT", 4, {"N1.txt", "N1A.txt"},
      [&](ConversionContext& c, Outputs& out) {
        const auto& field = c.reader.FieldBuffer();
        const LayerCodeItems* items = nullptr;
        Status s = layers.Of(field[4], &items);
        if (!s.ok()) return s;
        const std::string number = NextLineNumber(c), depth = Field2Item(c, field[2]);
        out[0]->PrintLine({number, ",", depth, ",", items->joined});
        out[1]->PrintLine({number, ",", depth, ",", items->separate});
        return Status::Ok();
      },
      converted);
}

// Steps 2 and 3 before the lock, which is taken at the end whatever the outcome. True when the
// outputs written and checked stand as converting under the lock would give them; otherwise
// what the work ahead told is taken back, for X1 to be done again.
bool ConvertedAhead(ConversionContext& ctx, OldSoilDictionaries& dictionaries) {
  const size_t notices = ctx.notices.size();
  bool converted = false;
  // Without the lock, a term to add fails the lookup that needs it: an addition is made in turn.
  Status s = WriteX1Outputs(ctx, dictionaries, &converted);
  if (s.ok() && converted) s = CheckX1Outputs(ctx, dictionaries, ctx.record_number);
  if (ctx.at_point) ctx.at_point("x1-ahead");
  const bool locked = dictionaries.TakeLock().ok();
  // Read again even when the work is lost, so that the redone work need not read them.
  const bool unchanged = dictionaries.ReadAgain();
  if (s.ok() && converted && locked && unchanged) return true;
  ctx.notices.resize(notices);
  return false;
}

}  // namespace

Status ConvertX1(ConversionContext& ctx) {
  OldSoilDictionaries dictionaries(ctx.fs, ctx.old_pattern_folder,
                                   SettingsFilePath(ctx.fs, ctx.system_folder, "Patdat.ini"),
                                   ctx.on_folder_wait, ctx.threads, ctx.dictionary_memo);
  const bool any_layers = ctx.fs.FileLength(ctx.Ver4PathOf("X1.TXT")) > 0;
  const bool ahead = any_layers && ctx.x1_ahead_of_turn;
  bool converted = false;
  Status s;
  if (ahead && ConvertedAhead(ctx, dictionaries)) {
    converted = true;
  } else {
    // 1. The lock, before the first lookup, when there is anything to look up (the work ahead
    //    took it). Its failure (a read-only folder) is kept by the dictionaries: X1 still
    //    converts when it adds nothing.
    if (any_layers && !ahead) (void)dictionaries.TakeLock();
    // 2. N1.txt and N1A.txt, the additions made in memory only.
    s = WriteX1Outputs(ctx, dictionaries, &converted);
    // The new copies of the dictionaries are made and checked beside X1's check of its outputs.
    if (s.ok()) dictionaries.PrepareChanges();
    // 3. A line per record and every code known, or nothing is added.
    if (s.ok() && converted) s = CheckX1Outputs(ctx, dictionaries, ctx.record_number);
  }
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
