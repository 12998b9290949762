// The main window in plain Win32 controls: the old window's controls at their twip positions,
// scaled with the monitor's DPI, each user action passed to Form1Model, which decides everything.
#pragma once

#include <windows.h>

#include <string>

#include "app/app_state.h"
#include "app/form/form1_model.h"
#include "app/form/form1_view.h"
#include "app/win32/folder_list_box.h"
#include "platform/drive_table.h"

namespace ver4conv::win32_form {

class Form1Window : private Form1View {
 public:
  // Creates the window, hidden. `screenshot` names the PNG file the test's message writes;
  // empty in normal use.
  Form1Window(FileSystem& fs, AppState& state, std::string system_folder, const DriveTable& drives,
              std::wstring screenshot);
  ~Form1Window() override;
  Form1Window(const Form1Window&) = delete;
  Form1Window& operator=(const Form1Window&) = delete;

  // Start-up; false when the program must end before the window is shown.
  bool Start() { return model_.Start(); }
  // Shows the window and runs its messages until it is closed; the exit status.
  int Run();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void CreateControls();
  void Layout(UINT dpi);
  // The controls at their design places, grown by what the window has beyond its design size.
  void PlaceControls();
  // How the controls of a frame move to stay clear of its title, in pixels; `top_twips` is the
  // old top of the highest of them, which gives up height when they would leave the frame.
  struct FramePlaces {
    int shift = 0, overflow = 0, top_twips = 0;
  };
  FramePlaces PlacesIn(int frame) const;
  int Twips(int twips) const { return MulDiv(twips, static_cast<int>(dpi_), 1440); }
  void OnCommand(int id, int code);
  void OnDrop(HDROP drop);
  // Keys the dialog manager would misread: true when the key was handled here.
  bool PreTranslateKey(const MSG& msg);
  void PumpMessages();
  HWND Control(int id) const { return GetDlgItem(hwnd_, id); }
  HWND Box(FormSide side) const;
  HWND Dir(FormSide side) const;
  HWND Drive(FormSide side) const;
  FolderListBox& FolderList(FormSide side) {
    return folder_lists_[side == TextBox::kSource ? 0 : 1];
  }

  // Form1View
  void SetBoxText(FormSide box, const std::string& text) override;
  std::optional<std::string> BoxText(FormSide box) override;
  void FocusAndSelect(FormSide box) override;
  FormControl FocusedControl() override;
  void Focus(FormControl control) override;
  void SetFolderLines(FormSide list, const std::vector<FolderLine>& lines, int current) override;
  void SetDriveEntries(FormSide list, const std::vector<std::string>& entries) override;
  void ShowDrive(FormSide list, int entry) override;
  void SetMessageLine(const std::string& text) override;
  void SetExecuteEnabled(bool enabled) override;
  void SetWaitCursor(bool wait) override;
  void ProcessPendingEvents() override;
  void ShowMessage(MessageKind kind, const std::string& title, const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  bool AskPatternFolders(const std::string& explanation, const PatternFolderChoice& choice,
                         const PatternFolderCheck& check) override;
  // The window a box stands over: the dialog that is up, else the window once it is shown.
  HWND BoxOwner() const;
  void ShowResults(const RunResults& results, const std::string& destination_native) override;
  void CloseWindow() override;

  Form1Model model_;
  std::wstring screenshot_;
  HWND hwnd_ = nullptr;
  UINT dpi_ = 96;
  HFONT font_ = nullptr;
  HBRUSH grey_ = nullptr;
  bool wait_cursor_ = false;
  HWND tooltip_ = nullptr;
  FolderListBox folder_lists_[2];  // [0] Dir2 (source), [1] Dir1
  int title_height_ = 0;
  // Each control's place at the design size for this DPI, in the order of its table.
  RECT design_places_[14] = {};
};

}  // namespace ver4conv::win32_form
