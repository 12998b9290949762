#include "app/execute_command.h"

#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "app/added_entries_report.h"
#include "app/messages.h"
#include "app/staging_folder.h"
#include "app/test_pause.h"
#include "app/validate_folder_name.h"
#include "base/sjis.h"
#include "base/trim.h"
#include "conversions/conversion_sequence.h"
#include "conversions/out_of_memory.h"
#include "platform/interrupt.h"
#include "platform/qpro.h"
#include "textio/folder_helpers.h"
#include "titles/title_files.h"

namespace ver4conv {
namespace {

bool EndsWithBackslash(const std::string& text) {
  size_t count = sjis::CharCount(text);
  return count > 0 && sjis::CharSlice(text, count - 1, 1) == "\\";
}

// The levels of a validated folder name from the top down: "C:\A\B\" gives "C:\A", "C:\A\B" and
// "C:\A\B\" (the last names the same folder as the one before it).
std::vector<std::string> PathLevels(const std::string& folder) {
  std::vector<std::string> pieces = SplitAtChars(folder, "\\");
  std::vector<std::string> levels;
  std::string path = pieces[0];
  for (size_t i = 1; i < pieces.size(); ++i) {
    path += "\\" + pieces[i];
    levels.push_back(path);
  }
  return levels;
}

// Creates the missing levels above `folder`, asking once when any level, `folder` itself
// included, is missing: the folder itself is made by the move of the finished result. False
// when the user answered No. What is remembered of the names beside `folder` is let go of before
// the question: the folders are looked at afresh once it is answered.
bool CreateMissingLevels(Platform& p, const std::string& folder,
                         std::unique_ptr<RememberedNames>* beside, Status* error) {
  std::vector<std::string> levels = PathLevels(folder);
  bool all_present = true;
  for (const std::string& level : levels) {
    if (!p.fs.Exists(level)) {
      all_present = false;
      break;
    }
  }
  if (all_present) return true;
  beside->reset();
  if (!p.ui.AskYesNo(messages::ApplicationTitle(), messages::CreateFolderQuestion())) return false;
  for (const std::string& level : levels) {
    if (level.size() + 1 >= folder.size() || p.fs.Exists(level)) continue;
    *error = p.fs.CreateFolder(level);
    // Another run (a batch's data set beside this one) may have made it meanwhile.
    if (!error->ok() && p.fs.IsFolder(level)) *error = Status::Ok();
    if (!error->ok()) return true;
  }
  return true;
}

// True when the folder `destination` (which need not exist yet) would lie inside `source`. The
// deepest level of it that exists is walked up through its parents, so that links, letter case
// and ".." are seen as the file system sees them.
bool LiesInside(FileSystem& fs, const std::string& destination, const std::string& source) {
  std::string level;
  for (const std::string& path : PathLevels(destination)) {
    if (!fs.IsFolder(path)) break;
    level = path;
  }
  if (level.empty()) return false;
  // The destination itself being the source was refused before. A path deeper than any real
  // folder tree ends the walk should the root never answer. The first level is known to be one.
  for (int depth = 0; depth < 256 && (depth == 0 || fs.IsFolder(level)); ++depth) {
    if (fs.SameFile(level, source)) return true;
    std::string parent = level + (EndsWithBackslash(level) ? ".." : "\\..");
    if (fs.SameFile(parent, level)) return false;  // the root is its own parent
    level = parent;
  }
  return false;
}

}  // namespace

ExecuteResult ExecuteCommand::Run(const std::string& source_text,
                                  const std::string& destination_text) {
  // A front end that processes events during a run could let a second click in; the conversion
  // stages must never run twice at once on the same files.
  if (running_) return ExecuteResult::kBusy;
  running_ = true;
  added_entries_.clear();
  records_read_.clear();
  notices_.clear();
  refused_field_.reset();
  ExecuteResult result;
  // Memory that runs out outside a conversion step (the copy, the titles, the check) fails the
  // run as any other failure; the steps report their own.
  try {
    result = RunChecked(source_text, destination_text);
  } catch (const std::bad_alloc&) {
    // What the copy or the conversion had begun is no result: it goes, as after any failure,
    // while the destination is still this run's. Should even that run out, the next run into
    // the destination takes it over.
    try {
      if (!staging_.empty() && platform_.fs.IsFolder(staging_))
        (void)platform_.fs.RemoveFolder(staging_);
    } catch (const std::bad_alloc&) {
    }
    result = Fail(OutOfMemory(""));
  }
  LetGoOfDestination();
  running_ = false;
  return result;
}

ExecuteResult ExecuteCommand::Refuse(std::optional<TextBox> field, MessageKind kind,
                                     const std::string& title, const std::string& text) {
  refused_field_ = field;
  platform_.ui.ShowMessage(kind, title, text);
  platform_.ui.SetMessageLine("");
  return ExecuteResult::kRefused;
}

// What a failed or stopped run leaves beside the destination is gone by now, or left for the
// next run to take over: another run may begin while the user reads why this one ended.
void ExecuteCommand::LetGoOfDestination() {
  staging_.clear();
  beside_destination_.reset();
  destination_lock_.reset();
}

ExecuteResult ExecuteCommand::Fail(const Status& error) {
  LetGoOfDestination();
  UserInterface& ui = platform_.ui;
  ui.SetBusy(false);
  ui.SetMessageLine("");
  ui.ShowMessage(MessageKind::kExclamation, messages::ApplicationTitle(),
                 messages::ConversionError() + "\n" + error.ToString());
  return ExecuteResult::kFailed;
}

// The run, step by step; each step that can end it says so by its result.
ExecuteResult ExecuteCommand::RunChecked(const std::string& source_text,
                                         const std::string& destination_text) {
  std::string source = source_text, destination = destination_text;
  if (std::optional<ExecuteResult> refused =
          CheckNames(source_text, destination_text, &source, &destination))
    return *refused;
  if (std::optional<ExecuteResult> ended = CreateDestination(destination)) return *ended;
  FileSystem& fs = platform_.fs;
  // From before the leftovers are taken over until the result is in place: another run into
  // the destination would take this one's staging folder for a leftover.
  bool held_elsewhere = false;
  // Looked at afresh as the lock is taken; from then on only this run changes these names.
  beside_destination_ = fs.RememberNames(FolderHolding(destination));
  Status s = fs.TryLockFile(RunLockOf(destination), &held_elsewhere, &destination_lock_);
  if (!s.ok()) return Fail(s);
  if (held_elsewhere)
    // Nothing wrong with the name: the user waits for the other run, or picks another.
    return Refuse(std::nullopt, MessageKind::kExclamation, destination,
                  messages::DestinationInUse());
  const std::string staging = StagingFolderOf(destination);
  bool finished_move = false;
  s = TakeOverLeftovers(fs, destination, &finished_move);
  if (s.ok()) s = fs.CreateFolder(staging);
  if (!s.ok()) return Fail(s);
  staging_ = staging;
  ShowBusy();
  // What the conversions read in the source folder, known once its other files are copied.
  std::unique_ptr<Ver4Files> ver4_files;
  ConversionContext ctx(fs, staging.substr(0, staging.size() - 1), state_.dictionaries);
  if (finished_move) ctx.notices.push_back(messages::FinishedInterruptedMove(destination));
  ctx.stop_requested = [] { return InterruptRequested(); };
  ctx.at_point = [this, staging](const char* point) {
    PauseAtTestPoint(point);
    if (after_x1_ && std::string_view(point) == "x1-done") after_x1_(staging);
  };
  if (after_step_)
    ctx.after_step = [this, staging](const char* ver4_name) { after_step_(staging, ver4_name); };
  {
    // Only this run changes its staging folder, so the file system may look up the spelling of
    // the names in it once, from the copy to the check after the conversion.
    std::unique_ptr<RememberedNames> remembered_names = fs.RememberNames(staging);
    PauseAtTestPoint("before-copy");
    if (InterruptRequested()) return EndEarly(Status(), destination, staging, ctx);
    s = CheckPlacesInDestination(fs, source, destination);
    if (s.ok()) s = CopySource(source, staging, ctx, &ver4_files);
    if (s.ok() && InterruptRequested()) return EndEarly(Status(), destination, staging, ctx);
    // The conversion stages; X1's own steps take the pattern folder's lock, check X1's outputs
    // and write the shared dictionaries before they let go (ConvertX1).
    if (s.ok()) s = ConvertSource(staging, ctx);
    if (s.ok() && ver4_files) records_read_ = ver4_files->RecordsRead();
    if (s.ok() && after_conversion_) s = after_conversion_(staging);
    added_entries_ = ctx.added_entries;
    if (before_leaving_staging_) before_leaving_staging_(staging);
    PauseAtTestPoint("before-move");
  }
  if (InterruptRequested()) return EndEarly(Status(), destination, staging, ctx);
  if (s.ok()) s = CheckPlacesInDestination(fs, staging, destination);
  if (!s.ok()) return EndEarly(s, destination, staging, ctx);
  // The dictionaries holding X1's codes were made durable when X1 wrote them: only now do the
  // outputs that use those codes become visible.
  s = MoveIntoPlace(fs, destination, ctx.at_point);
  if (!s.ok()) {
    // A move that had not begun leaves the staging folder, which goes; one cut off half way
    // leaves the moving folder, which the next run finishes (staging_folder.h).
    if (fs.IsFolder(staging)) (void)fs.RemoveFolder(staging);
    return Fail(s);
  }
  // The result is in place: a run into the destination may begin while the user reads this one's
  // message.
  LetGoOfDestination();
  ReportSuccess(ctx);
  return ExecuteResult::kSuccess;
}

ExecuteResult ExecuteCommand::EndEarly(const Status& error, const std::string& destination,
                                       const std::string& staging, const ConversionContext& ctx) {
  added_entries_ = ctx.added_entries;
  Status removed =
      platform_.fs.IsFolder(staging) ? platform_.fs.RemoveFolder(staging) : Status::Ok();
  bool stopped = InterruptRequested();
  if (!stopped) {
    // The failure that ended the run is the one to tell; a staging folder that would not go is
    // taken over by the next run.
    return Fail(error);
  }
  LetGoOfDestination();
  UserInterface& ui = platform_.ui;
  ui.SetBusy(false);
  ui.SetMessageLine("");
  std::string text = messages::Interrupted(destination, ctx.added_entries.size());
  if (!removed.ok()) text += "\n" + removed.ToString();
  ui.ShowMessage(MessageKind::kExclamation, messages::ApplicationTitle(), text);
  return ExecuteResult::kInterrupted;
}

std::optional<ExecuteResult> ExecuteCommand::CheckNames(const std::string& source_text,
                                                        const std::string& destination_text,
                                                        std::string* source,
                                                        std::string* destination) {
  FileSystem& fs = platform_.fs;
  UserInterface& ui = platform_.ui;
  // A refused name is shown titled with the form validation left it in, and its box is selected
  // for correction.
  for (auto [name, box] :
       {std::pair{source, TextBox::kSource}, {destination, TextBox::kDestination}}) {
    if (!ValidateFolderName(*name, fs, ui)) {
      refused_field_ = box;
      ui.ShowMessage(MessageKind::kExclamation, *name, messages::BadPath());
      ui.FocusAndSelect(box);
      ui.SetMessageLine("");
      return ExecuteResult::kRefused;
    }
  }
  // The checks below and those before the question look up the destination's name and its
  // levels back to back: one look at the folder holding it answers them all.
  beside_destination_ = fs.RememberNames(FolderHolding(*destination));
  if (TrimBlanks(source_text).empty())
    return Refuse(TextBox::kSource, MessageKind::kPlain, messages::ApplicationTitle(),
                  messages::NoSourceSelected());
  if (TrimBlanks(destination_text).empty())
    return Refuse(TextBox::kDestination, MessageKind::kPlain, messages::ApplicationTitle(),
                  messages::NoDestinationSelected());
  if (EndsWithBackslash(destination_text))
    return Refuse(TextBox::kDestination, MessageKind::kExclamation, *source,
                  messages::FinalBackslash());
  // A name that matches two folders the system cannot tell apart would make every check below
  // answer "no" for the wrong reason; say so instead, naming both.
  for (auto [name, box] :
       {std::pair{source, TextBox::kSource}, {destination, TextBox::kDestination}}) {
    Status named = fs.CheckName(*name);
    if (!named.ok()) return Refuse(box, MessageKind::kExclamation, *name, named.ToString());
  }
  // The folders a run works in beside its destination hold a copy in the making, never a data
  // set; and converting one would remove it under the run that made it.
  if (IsWorkFolderName(*source))
    return Refuse(TextBox::kSource, MessageKind::kExclamation, *source,
                  messages::StagingNotSource());
  // Nor a destination: the next run into the folder it stands beside would take it for its own
  // leftover, and remove it or move its files.
  if (IsWorkFolderName(*destination))
    return Refuse(TextBox::kDestination, MessageKind::kExclamation, *destination,
                  messages::StagingNotDestination());
  // Only looks: the check must not leave an empty X1.txt behind in the source folder.
  if (FileSize(fs, *source + "X1.txt") < 1) {
    // The system calls a missing folder "not Ver4 data" too: the user should hear it is not
    // there, not look for what is wrong with its files.
    std::string text = messages::NotVer4Data();
    if (!fs.IsFolder(*source)) text += "\n" + messages::SourceFolderMissing();
    return Refuse(TextBox::kSource, MessageKind::kExclamation, *source, text);
  }
  // The stages delete the Ver4 files they convert: run on the source itself, they would destroy
  // the data set.
  if (fs.SameFile(*source, *destination))
    return Refuse(TextBox::kDestination, MessageKind::kExclamation, *source,
                  messages::SameFolder());
  // The pattern folders hold the shared dictionaries and tables that every user's runs read: a
  // result moved in among them would mix a data set's files with them, and could replace one.
  for (const std::string* pattern_folder : {&state_.Ver4PatternFolder, &state_.OldPatternFolder}) {
    if (!pattern_folder->empty() && fs.SameFile(*destination, *pattern_folder))
      return Refuse(TextBox::kDestination, MessageKind::kExclamation, *destination,
                    messages::DestinationIsPatternFolder());
  }
  // The source is only read: a destination inside it would give it the copies and the outputs.
  if (LiesInside(fs, *destination, *source))
    return Refuse(TextBox::kDestination, MessageKind::kExclamation, *destination,
                  messages::DestinationInsideSource());
  return std::nullopt;
}

std::optional<ExecuteResult> ExecuteCommand::CreateDestination(const std::string& destination) {
  // A file for a level would fail the run at its staging folder, or for the destination itself
  // only at the move, naming a file inside it: the user is told what to change instead.
  for (const std::string& level : PathLevels(destination)) {
    if (platform_.fs.Exists(level) && !platform_.fs.IsFolder(level))
      return Refuse(TextBox::kDestination, MessageKind::kExclamation, level,
                    messages::DestinationIsAFile());
  }
  Status error;
  if (!CreateMissingLevels(platform_, destination, &beside_destination_, &error)) {
    platform_.ui.SetMessageLine("");
    return ExecuteResult::kRefused;
  }
  if (!error.ok()) return Fail(error);
  return std::nullopt;
}

void ExecuteCommand::ShowBusy() {
  UserInterface& ui = platform_.ui;
  ui.SetMessageLine(messages::Busy());
  ui.ProcessPendingEvents();
  ui.SetBusy(true);
  state_.ClearMessagePending = 1;
}

Status ExecuteCommand::CopySource(const std::string& source, const std::string& destination,
                                  ConversionContext& ctx, std::unique_ptr<Ver4Files>* ver4_files) {
  std::vector<std::string> links_not_copied;
  // The Ver4 files are read where they are: copying those the conversions consume would write
  // them only to delete them.
  FilesLeftInPlace left;
  left.chosen = Ver4Files::Consumable;
  Status s = platform_.fs.CopyPlainFiles(source, destination, &links_not_copied, &left);
  for (const std::string& link : links_not_copied)
    ctx.notices.push_back(link + messages::LinkNotCopied());
  if (!s.ok()) return s;
  *ver4_files = std::make_unique<Ver4Files>(source, left.names);
  ctx.ver4_files = ver4_files->get();
  return s;
}

Status ExecuteCommand::ConvertSource(const std::string& staging, ConversionContext& ctx) {
  UserInterface& ui = platform_.ui;
  ctx.old_pattern_folder = state_.OldPatternFolder;
  ctx.system_folder = platform_.system_folder;
  ctx.dictionary_memo = state_.dictionary_memo;
  ctx.x1_ahead_of_turn = platform_.x1_ahead_of_turn;
  ctx.on_folder_wait = [&ui](const std::string& folder, bool waiting) {
    // Named as the user set it, without the final "\" (but "C:\" for a root).
    std::string shown = folder;
    if (sjis::CharCount(shown) > 3 && EndsWithBackslash(shown)) shown.pop_back();
    ui.SetMessageLine(waiting ? messages::FolderInUse(shown) : messages::Busy());
    ui.ProcessPendingEvents();
  };
  TitleLines titles;
  Status s = ReadTitleFiles(ctx, titles);
  if (s.ok()) s = WriteHeadingFiles(ctx, staging, titles);
  if (s.ok()) s = RunConversionSequence(ctx, platform_.conversion_threads);
  if (s.ok() && ctx.ver4_files) s = ctx.ver4_files->CopyUnconsumed(platform_.fs, ctx.target_folder);
  return s;
}

void ExecuteCommand::ReportSuccess(ConversionContext& ctx) {
  UserInterface& ui = platform_.ui;
  ui.SetBusy(false);
  std::string added =
      added_entries_in_notice_box_ ? AddedEntriesReport(added_entries_) : std::string();
  if (notices_kept_) {
    notices_ = std::move(ctx.notices);
  } else if (!ctx.notices.empty() || !added.empty()) {
    std::string text = added;
    if (!added.empty() && !ctx.notices.empty()) text += "\n";
    for (size_t i = 0; i < ctx.notices.size(); ++i) text += (i == 0 ? "" : "\n") + ctx.notices[i];
    ui.ShowMessage(MessageKind::kInformation, messages::ApplicationTitle(), text);
  }
  ui.SetMessageLine(messages::Success());
}

}  // namespace ver4conv
