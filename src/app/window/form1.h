// The main window in Qt: the controls of the old window at their places, each action passed to
// Form1Model, which decides everything; this class only shows what the model tells it.
#pragma once

#include <QRect>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/form/form1_model.h"
#include "app/form/form1_view.h"
#include "app/window/message_boxes.h"
#include "platform/drive_table.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ver4conv {

class DriveList;
class FolderList;

// The grey background that holds every control; tells when the mouse moves over the background
// itself, not over a control on it.
class BackgroundPicture : public QWidget {
  Q_OBJECT
 public:
  explicit BackgroundPicture(QWidget* parent);
 signals:
  void movedOverBackground();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
};

class Form1 : public QWidget, private Form1View {
  Q_OBJECT

 public:
  Form1(FileSystem& fs, AppState& state, std::string system_folder, const DriveTable& drives,
        MessageBoxes& boxes);
  ~Form1() override;

  // The controls, under the names the old window gave them.
  BackgroundPicture* Picture1;
  QLabel *Label1, *Label2, *Label3;
  QLineEdit *Text1, *Text2;
  QGroupBox *Frame1, *Frame2, *Frame3;
  FolderList *Dir1, *Dir2;
  DriveList *Drive1, *Drive2;
  QPushButton *Command1, *Command2;

  Form1Model& model() { return model_; }

 protected:
  // Larger than the design: the lists grow with the window (the design's size is the minimum).
  void resizeEvent(QResizeEvent* event) override;
  // During a run the window stays until the run has stopped (Form1Model::MayClose).
  void closeEvent(QCloseEvent* event) override;

 public:
  // Twips (1/1440 inch) in pixels at the screen's logical resolution.
  int Twips(int twips) const;

 private:
  void BuildControls();
  void ConnectEvents();
  void KeepClearOfTitle(QGroupBox* frame);
  QLineEdit* Box(FormSide side) const { return side == TextBox::kSource ? Text2 : Text1; }
  FolderList* Dir(FormSide side) const { return side == TextBox::kSource ? Dir2 : Dir1; }
  DriveList* Drive(FormSide side) const { return side == TextBox::kSource ? Drive2 : Drive1; }

  // Form1View
  void SetBoxText(FormSide box, const std::string& text) override;
  std::optional<std::string> BoxText(FormSide box) override;
  void FocusAndSelect(FormSide box) override;
  FormControl FocusedControl() override;
  void Focus(FormControl control) override;
  QWidget* ControlOf(FormControl control) const;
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
  void ShowResults(const RunResults& results, const std::string& destination_native) override;
  void CloseWindow() override;

  MessageBoxes& boxes_;
  Form1Model model_;
  // Each control's place at the design size, from which a larger window grows them.
  std::vector<std::pair<QWidget*, QRect>> design_places_;
};

// Where a frame draws its title, in the frame's own coordinates.
QRect FrameTitle(QGroupBox* frame);

// Start-up: reads the settings and loads the reference data; nothing (after the PATDAT box) when
// the Ver4 pattern folder is not set, so that the program ends before any window is shown.
std::unique_ptr<Form1> StartForm1(FileSystem& fs, AppState& state, const std::string& system_folder,
                                  const DriveTable& drives, MessageBoxes& boxes);

}  // namespace ver4conv
