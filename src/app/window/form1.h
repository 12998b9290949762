// The main window: source and destination folder names typed or picked from drive and folder
// lists, Execute and Exit. A thin shell over the front-end neutral start-up and Execute command;
// it is their user interface (boxes, message line, hourglass, focus).
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "app/execute_command.h"
#include "app/window/message_boxes.h"
#include "platform/drive_table.h"
#include "platform/platform.h"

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

class Form1 : public QWidget, private UserInterface {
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

  // Twips (1/1440 inch) in pixels at the screen's logical resolution.
  int Twips(int twips) const;

 private:
  void BuildControls(const DriveTable& drives);
  void ConnectEvents();
  void OnExecute();
  void OnFolderChanged(FolderList* list, QLineEdit* box);
  void OnDriveChosen(DriveList* drive, FolderList* list);

  // UserInterface
  void ShowMessage(MessageKind kind, const std::string& title, const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  void SetMessageLine(const std::string& text) override;
  void SetBusy(bool busy) override;
  void ProcessPendingEvents() override;
  void FocusAndSelect(TextBox box) override;

  FileSystem& fs_;
  AppState& state_;
  MessageBoxes& boxes_;
  Platform platform_;
  ExecuteCommand command_;
  bool busy_ = false;
};

// Start-up: reads the settings and loads the reference data; nothing (after the PATDAT box) when
// the Ver4 pattern folder is not set, so that the program ends before any window is shown.
std::unique_ptr<Form1> StartForm1(FileSystem& fs, AppState& state, const std::string& system_folder,
                                  const DriveTable& drives, MessageBoxes& boxes);

}  // namespace ver4conv
