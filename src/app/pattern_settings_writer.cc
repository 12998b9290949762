#include "app/pattern_settings_writer.h"

#include <cstring>
#include <optional>

#include "base/sjis.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "platform/file_replacement.h"
#include "settings/pattern_folder_settings.h"

namespace ver4conv {
namespace {

struct SettingsFile {
  const char* name;
  const char* temporary;
  Status (*read)(FileSystem&, const std::string&, std::string*);
};

const SettingsFile kVer4File = {kVer4SettingsFile, "Patdat32.TMP", ReadVer4PatternFolder};
const SettingsFile kOldFile = {kOldSettingsFile, "Patdat.TMP", ReadOldPatternFolder};

// What follows the second line of `bytes`, which a rewrite keeps.
std::string LinesAfterTheSecond(const std::string& bytes) {
  size_t first = bytes.find('\n');
  size_t second = first == std::string::npos ? first : bytes.find('\n', first + 1);
  return second == std::string::npos ? "" : bytes.substr(second + 1);
}

std::string SettingsText(const std::string& folder, const std::string& old) {
  return "[PATDAT]\r\n" + folder + "\r\n" + LinesAfterTheSecond(old);
}

// One settings file as it is to be written.
struct PlannedFile {
  const SettingsFile* file = nullptr;
  std::string folder;              // with its final "\"
  std::string target;              // where start-up reads it
  std::string temporary;           // beside it
  std::optional<std::string> old;  // what it held; nothing when there was no file
  std::string bytes;
};

// Reads what the file holds and makes its new text, refusing a folder that the text would not
// give back.
Status Plan(FileSystem& fs, const std::string& system_folder, const SettingsFile& file,
            const std::string& folder, PlannedFile* planned) {
  planned->file = &file;
  planned->folder = folder;
  // Where start-up reads it: a file found in one of several folders is replaced there.
  planned->target = SettingsFilePath(fs, system_folder, file.name);
  planned->temporary =
      planned->target.substr(0, planned->target.size() - std::strlen(file.name)) + file.temporary;
  if (fs.FileLength(planned->target) >= 0) {
    std::string old;
    Status s = fs.ReadFile(planned->target, &old);
    if (!s.ok()) return s;
    planned->old = std::move(old);
  }
  planned->bytes = SettingsText(folder, planned->old.value_or(""));
  if (PatternFolderSettingIn(planned->bytes) != folder)
    return Status::Error(folder, Cause(Errors().setting_cannot_hold));
  return Status::Ok();
}

// Replaces the file atomically with `bytes`, read back before the rename.
Status Replace(FileSystem& fs, const PlannedFile& planned, const std::string& bytes) {
  FileReplacement replacement(fs, planned.target, planned.temporary);
  Status s = replacement.Open();
  if (s.ok()) s = replacement.Append(bytes);
  if (s.ok()) {
    s = replacement.Commit([&](const std::string& temporary) {
      std::string written;
      Status read = fs.ReadFile(temporary, &written);
      if (read.ok() && written != bytes)
        return Status::Error(temporary, Cause(Errors().copy_differs));
      return read;
    });
  }
  return s;
}

// Gives the file back what it held before: its old bytes, or no file at all.
Status Restore(FileSystem& fs, const PlannedFile& planned) {
  if (!planned.old) return fs.DeleteFile(planned.target);
  return Replace(fs, planned, *planned.old);
}

}  // namespace

std::string WithFinalBackslash(const std::string& folder) {
  size_t last = std::string::npos;
  for (size_t pos = 0; pos < folder.size(); pos += sjis::CharLength(folder, pos)) last = pos;
  bool has = last != std::string::npos && folder.substr(last) == "\\";
  return has ? folder : folder + "\\";
}

const char* MissingOldDictionary(FileSystem& fs, const std::string& old_folder) {
  for (const char* dictionary : {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"})
    if (fs.FileLength(old_folder + dictionary) < 0) return dictionary;
  return nullptr;
}

Status CheckSettingCanHold(const std::string& folder) {
  if (PatternFolderSettingIn(SettingsText(WithFinalBackslash(folder), "")) ==
      WithFinalBackslash(folder))
    return Status::Ok();
  return Status::Error(WithFinalBackslash(folder), Cause(Errors().setting_cannot_hold));
}

// Half a setting would pair one release's folder with the other's old one: both files are made
// and checked before either is replaced, and a failure once one is replaced puts it back.
Status WritePatternSettings(FileSystem& fs, const std::string& system_folder,
                            const std::string& ver4_folder, const std::string& old_folder) {
  PlannedFile planned[2];
  Status s = Plan(fs, system_folder, kVer4File, WithFinalBackslash(ver4_folder), &planned[0]);
  if (s.ok()) s = Plan(fs, system_folder, kOldFile, WithFinalBackslash(old_folder), &planned[1]);
  if (!s.ok()) return s;
  size_t replaced = 0;
  for (; replaced < 2; ++replaced) {
    s = Replace(fs, planned[replaced], planned[replaced].bytes);
    if (!s.ok()) break;
  }
  // What start-up will read must be what was asked for.
  for (size_t i = 0; s.ok() && i < 2; ++i) {
    std::string setting;
    s = planned[i].file->read(fs, system_folder, &setting);
    if (s.ok() && setting != planned[i].folder)
      s = Status::Error(planned[i].target, Cause(Errors().setting_not_read_back));
  }
  if (s.ok()) return s;
  // A file that cannot be put back is the one left wrong: that is what the message must name.
  for (size_t i = replaced; i-- > 0;) {
    Status restored = Restore(fs, planned[i]);
    if (!restored.ok()) return restored;
  }
  return s;
}

}  // namespace ver4conv
