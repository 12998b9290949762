#include "app/cli/demo.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/cli/run_conversion.h"
#include "platform/console.h"
#include "platform/drive_table.h"
#include "platform/encoding.h"
#include "platform/program_folder.h"
#include "platform/temporary_folder.h"

namespace ver4conv {
namespace {

namespace fs = std::filesystem;

// Left in a demo folder so that a later demo may lay it out again; any other folder that holds
// something is never touched.
const char kMarker[] = ".ver4conv-demo";

// Paths are built from UTF-8 and shown as UTF-8 on every system (a narrow path on Windows would
// be read in the ANSI code page).
fs::path Path(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string Utf8(const fs::path& path) {
  std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool Prepare(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!fs::is_empty(folder, error) && !fs::exists(folder / kMarker)) {
    Print(stderr, "ver4conv: %s: the folder holds files that demo did not put there\n",
          Utf8(folder).c_str());
    return false;
  }
  for (const char* part : {"site", "patterns", "system", "out"}) fs::remove_all(folder / part);
  std::ofstream(folder / kMarker) << "made by ver4conv demo\n";
  // A release carries the examples beside the program; a build takes those of its sources.
  fs::path examples = Path(ProgramFolder()) / "examples";
  std::error_code ignored;
  if (ProgramFolder().empty() || !fs::is_directory(examples, ignored))
    examples = Path(VER4CONV_EXAMPLES_DIR);
  fs::copy(examples / "site", folder / "site", fs::copy_options::recursive, error);
  if (!error)
    fs::copy(examples / "patterns", folder / "patterns", fs::copy_options::recursive, error);
  if (error) {
    Print(stderr, "ver4conv: cannot copy the example from %s: %s\n", Utf8(examples).c_str(),
          error.message().c_str());
    return false;
  }
  // The settings files name the copies of the pattern folders in Windows form.
  DriveTable drives = DriveTable::Load(Utf8(folder / "system"));
  fs::create_directories(folder / "system");
  for (auto [ini, patterns] : {std::pair{"Patdat32.ini", "ver4"}, {"Patdat.ini", "old"}}) {
    std::string name = drives.ToWindowsName(Utf8(folder / "patterns" / patterns)).value_or("");
    std::string sjis;
    if (!Utf8ToSjis(name + "\\", &sjis).ok()) {
      Print(stderr, "ver4conv: %s: the folder name has no Shift-JIS form\n", name.c_str());
      return false;
    }
    std::ofstream(folder / "system" / ini, std::ios::binary) << "[PATDAT]\r\n" << sjis << "\r\n";
  }
  return true;
}

void Report(const fs::path& folder) {
  Print(stdout, "\nConverted %s into %s:\n", Utf8(folder / "site").c_str(),
        Utf8(folder / "out").c_str());
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder / "out"))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string bytes = ReadBytes(file);
    Print(stdout, "  %-14s %6zu lines %8zu bytes\n", Utf8(file.filename()).c_str(),
          Lines(bytes).size(), bytes.size());
  }
}

}  // namespace

int RunDemo(const std::string& folder_arg) {
  std::string folder = folder_arg;
  if (folder.empty()) {
    Status s = MakeTemporaryFolder("ver4conv-demo-", &folder);
    if (!s.ok()) {
      Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
      return 3;
    }
  }
  fs::path root = fs::absolute(Path(folder)).lexically_normal();
  if (root.has_filename() == false) root = root.parent_path();
  if (!Prepare(root)) return 2;

  ConversionRequest request;
  request.source = Utf8(root / "site");
  request.destination = Utf8(root / "out");
  request.answer = true;
  request.system_folder = Utf8(root / "system");
  Print(stdout, "ver4conv --yes --system-folder %s %s %s\n", request.system_folder.c_str(),
        request.source.c_str(), request.destination.c_str());
  std::fflush(stdout);
  int status = RunConversionFromCommandLine(request);
  if (status == 0) Report(root);
  return status;
}

}  // namespace ver4conv
