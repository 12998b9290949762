#include <string>

#include "platform/temporary_folder.h"
#include "support/run_process.h"
#include "support/wide_text_win32.h"

namespace ver4conv::testing {
namespace {

// One argument quoted as CommandLineToArgvW reads it back: backslashes are literal except
// before a quote, where they and the quote are escaped.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE Inheritable(const std::wstring& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string ReadAll(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  std::string bytes;
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[4096];
  DWORD n = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  CloseHandle(file);
  return bytes;
}

// Wine under heavy load now and then fails to create a process with ERROR_INTERNAL_ERROR before
// any code of the program runs. That is the machine's failure, not the program's: the start is
// tried again, and each such retry is noted where the test command counts Wine's failed starts,
// so that they are seen, never hidden. Any other failure to start is the test's result.
constexpr int kStartAttempts = 3;

void NoteStartRetry(const std::string& program, int attempt) {
  wchar_t log[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"VER4CONV_WINE_START_LOG", log, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string line = "RunProcess: CreateProcessW failed with ERROR_INTERNAL_ERROR for " +
                           program + " (attempt " + std::to_string(attempt) +
                           "); starting it once more\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& working_folder) {
  ProcessResult result;
  std::string folder;
  if (!MakeTemporaryFolder("ver4conv-run-", &folder).ok()) return result;
  std::wstring out_name = Wide(folder) + L"\\out", err_name = Wide(folder) + L"\\err";
  // Standard input is NUL, so the program sees no terminal.
  HANDLE in = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = Inheritable(out_name, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = Inheritable(err_name, GENERIC_WRITE, CREATE_ALWAYS);

  std::wstring command_line = Quoted(Wide(program));
  for (const std::string& a : args) command_line += L" " + Quoted(Wide(a));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  std::wstring cwd = Wide(working_folder);
  DWORD start_error = 0;
  bool started = false;
  for (int attempt = 1; !started; ++attempt) {
    started =
        CreateProcessW(Wide(program).c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                       nullptr, working_folder.empty() ? nullptr : cwd.c_str(), &startup, &process);
    start_error = started ? 0 : GetLastError();
    if (started || start_error != ERROR_INTERNAL_ERROR || attempt == kStartAttempts) break;
    NoteStartRetry(program, attempt);
    Sleep(500);
  }
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) result.exit_status = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  for (HANDLE h : {in, out, err}) CloseHandle(h);
  result.out = ReadAll(out_name);
  result.err = ReadAll(err_name);
  // A program that never started must not read as one that ran and said nothing.
  if (start_error != 0)
    result.err += "RunProcess: CreateProcessW failed with error " + std::to_string(start_error);
  DeleteFileW(out_name.c_str());
  DeleteFileW(err_name.c_str());
  RemoveDirectoryW(Wide(folder).c_str());
  return result;
}

}  // namespace ver4conv::testing
