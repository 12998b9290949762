#include <string>

#include "platform/temporary_folder.h"
#include "platform/win32_text.h"
#include "support/run_process.h"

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

std::wstring Wide(const std::string& utf8) {
  std::wstring wide;
  win32::Utf8ToWide(utf8, &wide);
  return wide;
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
  if (CreateProcessW(Wide(program).c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     working_folder.empty() ? nullptr : cwd.c_str(), &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) result.exit_status = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    start_error = GetLastError();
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
