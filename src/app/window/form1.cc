/*
 * Builds the main window and serves as the view of the model. User actions leave the controls as
 * signals, which ConnectEvents turns into model calls; the model answers through the view methods,
 * which change the controls or open boxes. Box, Dir and Drive choose the control for a side, so
 * both sides share one code path. BuildControls places everything in twips, corrects the places
 * for the real font, and then records them as the base from which resizeEvent grows the window.
 * StartForm1 creates the form and starts its model.
 */
#include "app/window/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "app/form/form1_growth.h"
#include "app/messages.h"
#include "app/window/drive_list.h"
#include "app/window/folder_list.h"
#include "app/window/folder_name_box.h"
#include "conversions/conversion_sequence.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

// Q takes Shift-JIS text, as the model and the messages use it; U takes the UTF-8 literals of this
// source. Swapping them would garble Japanese text.
QString Q(const std::string& sjis) { return QString::fromStdString(DisplayText(sjis)); }
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Sets both roles because a button paints itself with Button and a plain widget with Window.
// Without auto-fill a child widget would let its parent's background show through.
void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Button, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

// Without mouse tracking Qt sends move events only while a mouse button is held down.
BackgroundPicture::BackgroundPicture(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void BackgroundPicture::mouseMoveEvent(QMouseEvent* event) {
  // A move that a child control ignores is passed up to this widget, so the position is checked
  // for a child before the signal goes out.
  if (childAt(event->position().toPoint()) == nullptr) emit movedOverBackground();
  QWidget::mouseMoveEvent(event);
}

Form1::Form1(FileSystem& fs, AppState& state, std::string system_folder, const DriveTable& drives,
             MessageBoxes& boxes)
    : boxes_(boxes), model_(fs, state, std::move(system_folder), drives, *this) {
  model_.set_conversion_threads(DefaultConversionThreads());
  setObjectName("Form1");
  setWindowTitle(Q(messages::ApplicationTitle()));
  // The control pointers are not set until this has run: ConnectEvents needs them, and so does any
  // call the model makes to its view.
  BuildControls();
  ConnectEvents();
  // Centred on the screen, fixed in size as the old window was.
  if (QScreen* screen = this->screen()) {
    // The screen's own origin is added because it need not be 0, 0 when there are several screens.
    QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

// Each control has a Qt parent, in the end this form, and is deleted with it.
Form1::~Form1() = default;

// Adding 0.5 before the cast rounds to the nearest pixel for the positive sizes used here. At 96
// dpi 2205 twips are 147 pixels, and without a screen 96 dpi is assumed.
int Form1::Twips(int twips) const {
  double dpi = screen() != nullptr ? screen()->logicalDotsPerInchX() : 96.0;
  return static_cast<int>(twips * dpi / 1440.0 + 0.5);
}

void Form1::BuildControls() {
  const QColor kGrey(0xC0, 0xC0, 0xC0);
  // The old window's font, "System" at 13.5 points, exists on Windows alone, and its glyphs were
  // narrower than a Japanese UI font's at that size: the largest size up to 13.5 points at which
  // the longest label still fits its box keeps the layout of the old window.
  QFont font;
  font.setFamilies({"Noto Sans CJK JP", "Yu Gothic UI", "Meiryo UI", "MS UI Gothic"});
  // Goes down in half points and stops at the first size that fits. If none does, the font stays
  // at 6 points, the last size tried, and the label widths are corrected further down.
  for (double points = 13.5; points >= 6; points -= 0.5) {
    font.setPointSizeF(points);
    if (QFontMetrics(font).horizontalAdvance(U("変換先フォルダ名：")) <= Twips(2205)) break;
  }
  setFont(font);
  resize(Twips(9090), Twips(6495));
  // The design size doubles as the minimum, and resizeEvent measures growth against it.
  setMinimumSize(size());
  SetBackground(this, palette().color(QPalette::Base));

  // Places are relative to the parent, so a list's left and top count from its frame. The object
  // name is needed too: GrowthOf looks up by it how a control grows.
  auto place = [this](QWidget* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(name);
    w->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
  };
  Picture1 = new BackgroundPicture(this);
  place(Picture1, "Picture1", 0, 0, 9075, 6495);
  SetBackground(Picture1, kGrey);

  // Each label's Alt key leads to its box, each button's presses it.
  Label1 = new QLabel(U("変換元フォルダ名(&S)："), Picture1);
  place(Label1, "Label1", 300, 330, 2175, 255);
  Text2 = new FolderNameBox(model_, TextBox::kSource, Picture1);
  place(Text2, "Text2", 2490, 240, 6045, 405);
  Label2 = new QLabel(U("変換先フォルダ名(&D)："), Picture1);
  place(Label2, "Label2", 300, 750, 2205, 315);
  Text1 = new FolderNameBox(model_, TextBox::kDestination, Picture1);
  place(Text1, "Text1", 2490, 720, 6015, 405);

  Frame2 = new QGroupBox(U("変換元フォルダ選択"), Picture1);
  place(Frame2, "Frame2", 900, 1320, 3135, 3255);
  Dir2 = new FolderList(Frame2);
  place(Dir2, "Dir2", 240, 330, 2655, 2130);
  Drive2 = new DriveList(Frame2);
  place(Drive2, "Drive2", 240, 2580, 2655, 390);

  Frame1 = new QGroupBox(U("変換先フォルダ選択"), Picture1);
  place(Frame1, "Frame1", 4650, 1320, 3165, 3285);
  Dir1 = new FolderList(Frame1);
  place(Dir1, "Dir1", 240, 360, 2625, 2130);
  Drive1 = new DriveList(Frame1);
  place(Drive1, "Drive1", 240, 2610, 2655, 390);

  // Taller than the old frame (whose title the text ran over), in the room above the buttons.
  Frame3 = new QGroupBox(U("メッセージ"), Picture1);
  place(Frame3, "Frame3", 240, 4650, 8475, 840);
  SetBackground(Frame3, kGrey);
  Label3 = new QLabel(Frame3);
  place(Label3, "Label3", 180, 300, 8175, 315);
  // Grey like its frame; drawn through, so that it never covers the frame's title.
  Label3->setAttribute(Qt::WA_TranslucentBackground);

  Command1 = new QPushButton(U("実  行(&E)"), Picture1);
  place(Command1, "Command1", 2520, 5580, 1935, 555);
  Command2 = new QPushButton(U("終  了(&X)"), Picture1);
  place(Command2, "Command2", 5160, 5580, 2055, 555);
  for (QPushButton* button : {Command1, Command2}) {
    SetBackground(button, palette().color(QPalette::Base));
    button->setAutoDefault(false);  // Enter in a text box must not start a run by surprise
  }

  // A QLabel reads "&" as the mark of an Alt key only when it has a buddy; otherwise the character
  // itself is shown.
  Label1->setBuddy(Text2);
  Label2->setBuddy(Text1);
  // A label is as wide as its text (with its Alt key), its box starting after it; and at least a
  // line of its font high, about the middle of its old place: the old sizes fit the old font
  // alone.
  for (auto [label, box] : {std::pair{Label1, static_cast<QWidget*>(Text2)},
                            std::pair{Label2, static_cast<QWidget*>(Text1)}}) {
    int needed = QFontMetrics(font).size(Qt::TextShowMnemonic, label->text()).width();
    if (needed > label->width()) label->resize(needed, label->height());
    // QRect::right() is the last pixel inside, so 1 is added to get the first one after the label.
    // At 96 dpi Label1 starts at 20; if its text needs 160 pixels, the box may start at 181
    // instead of 166. Its right edge stays at 569, so its width shrinks from 403 to 388.
    int left = label->geometry().right() + 1 + Twips(15);
    if (left > box->x())
      box->setGeometry(left, box->y(), box->geometry().right() + 1 - left, box->height());
  }
  const int line = QFontMetrics(font).height();
  for (QLabel* label : {Label1, Label2, Label3}) {
    QRect place = label->geometry();
    if (place.height() >= line) continue;
    // Moves the top up by half the missing height, and setHeight then adds the rest below. A label
    // at 22 and 17 high, with a line of 23, ends up at 19 and 23 high.
    place.adjust(0, -(line - place.height()) / 2, 0, 0);
    place.setHeight(line);
    label->setGeometry(place);
  }

  // Runs after the labels have their final height, since Label3 lies in Frame3 and its bottom edge
  // counts here.
  for (QGroupBox* frame : {Frame1, Frame2, Frame3}) KeepClearOfTitle(frame);

  // Must come after every correction above, because these places are what resizeEvent starts from;
  // a control moved later would jump back at the next resize. Controls that do not grow are left
  // out.
  for (QWidget* control : findChildren<QWidget*>()) {
    Growth g = GrowthOf(control->objectName().toStdString());
    if (g.x != 0 || g.width != 0 || g.y != 0 || g.height != 0)
      design_places_.emplace_back(control, control->geometry());
  }

  // Tab goes through the two name boxes first, then the source lists, the destination lists and
  // the buttons.
  setTabOrder(Text2, Text1);
  setTabOrder(Text1, Dir2);
  setTabOrder(Dir2, Drive2);
  setTabOrder(Drive2, Dir1);
  setTabOrder(Dir1, Drive1);
  setTabOrder(Drive1, Command1);
  setTabOrder(Command1, Command2);
}

// CloseWindow comes through here as well, since close() sends this event, so the model's own
// request to close also depends on MayClose.
void Form1::closeEvent(QCloseEvent* event) {
  if (model_.MayClose())
    event->accept();
  else
    event->ignore();
}

void Form1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  int extra_width = std::max(0, width() - minimumWidth());
  int extra_height = std::max(0, height() - minimumHeight());
  // Starts from the recorded places and not from the current ones, so repeated resizing adds up no
  // rounding errors and shrinking the window restores the layout.
  for (const auto& [control, place] : design_places_) {
    Growth g = GrowthOf(control->objectName().toStdString());
    control->setGeometry(Grown(place.x(), g.x, extra_width), Grown(place.y(), g.y, extra_height),
                         Grown(place.width(), g.width, extra_width),
                         Grown(place.height(), g.height, extra_height));
  }
}

// Asks the style, since each style draws the title at its own place and height. The option must
// carry the title's text and alignment, from which the rectangle is worked out.
QRect FrameTitle(QGroupBox* frame) {
  QStyleOptionGroupBox option;
  option.initFrom(frame);
  option.text = frame->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.textAlignment = frame->alignment();
  return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                        frame);
}

void Form1::KeepClearOfTitle(QGroupBox* frame) {
  // The old places assumed a title as high as the old font's; in today's font it may reach
  // further down: the controls move down together, the top one giving up height if they would
  // leave the frame.
  QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  if (controls.isEmpty()) return;
  int top = frame->height(), bottom = 0;
  for (QWidget* control : controls) {
    top = std::min(top, control->y());
    bottom = std::max(bottom, control->geometry().bottom());
  }
  // Twips(45) is the gap below the title and Twips(60) the margin at the frame's bottom. At 96 dpi
  // Frame2 is 217 high, with Dir2 at 22 and Drive2 ending at 197. A title reaching down to 40
  // gives a shift of 40 + 3 - 22 = 21 and an overflow of 197 + 21 - 213 = 5.
  int shift = std::max(0, FrameTitle(frame).bottom() + Twips(45) - top);
  int overflow = std::max(0, bottom + shift - (frame->height() - Twips(60)));
  for (QWidget* control : controls) {
    QRect place = control->geometry().translated(0, shift);
    // In that example Dir2 goes to 43 and loses 5 of its 142 pixels, while Drive2 goes from 172 to
    // 188, so the gap between them stays 8. A control alone in its frame keeps its height and is
    // moved back up by the overflow.
    if (control->y() == top && controls.size() > 1)
      place.setHeight(place.height() - overflow);
    else
      place.translate(0, -overflow);
    control->setGeometry(place);
  }
}

void Form1::ConnectEvents() {
  // The form is the context object of each connection, so Qt drops them when the form is destroyed
  // and no lambda runs with a dead `this`.
  connect(Command1, &QPushButton::clicked, this, [this] { model_.Execute(); });
  // Enter in a name box runs the conversion, as users of such a form expect.
  for (FormSide side : {TextBox::kSource, TextBox::kDestination})
    connect(Box(side), &QLineEdit::returnPressed, this,
            [this, side] { model_.EnterInNameBox(side); });
  connect(Command2, &QPushButton::clicked, this, [this] { model_.Exit(); });
  for (FormSide side : {TextBox::kSource, TextBox::kDestination}) {
    connect(Dir(side), &FolderList::lineOpened, this,
            [this, side](int line) { model_.OpenFolderLine(side, line); });
    connect(Drive(side), &DriveList::driveChosen, this,
            [this, side](int entry) { model_.ChooseDrive(side, entry); });
  }
  connect(Picture1, &BackgroundPicture::movedOverBackground, this,
          [this] { model_.MouseMovedOverBackground(); });
}

void Form1::SetBoxText(FormSide box, const std::string& text) { Box(box)->setText(Q(text)); }

std::optional<std::string> Form1::BoxText(FormSide box) {
  std::string sjis;
  // No value means that the typed text has no Shift-JIS form, which the caller can tell apart from
  // an empty box.
  if (!Utf8ToSjis(Box(box)->text().toStdString(), &sjis).ok()) return std::nullopt;
  return sjis;
}

void Form1::FocusAndSelect(FormSide box) {
  Box(box)->setFocus();
  Box(box)->selectAll();
}

QWidget* Form1::ControlOf(FormControl control) const {
  switch (control) {
    case FormControl::kSourceBox:
      return Text2;
    case FormControl::kDestinationBox:
      return Text1;
    case FormControl::kSourceFolders:
      return Dir2;
    case FormControl::kSourceDrive:
      return Drive2;
    case FormControl::kDestinationFolders:
      return Dir1;
    case FormControl::kDestinationDrive:
      return Drive1;
    case FormControl::kExecute:
      return Command1;
    case FormControl::kExit:
      return Command2;
    case FormControl::kNone:
      break;
  }
  return nullptr;
}

FormControl Form1::FocusedControl() {
  QWidget* focus = QApplication::focusWidget();
  for (FormControl control :
       {FormControl::kSourceBox, FormControl::kDestinationBox, FormControl::kSourceFolders,
        FormControl::kSourceDrive, FormControl::kDestinationFolders, FormControl::kDestinationDrive,
        FormControl::kExecute, FormControl::kExit}) {
    QWidget* widget = ControlOf(control);
    // The focus may lie on a widget inside the control, and isAncestorOf is false for the control
    // itself, so both are tested.
    if (focus != nullptr && (focus == widget || widget->isAncestorOf(focus))) return control;
  }
  return FormControl::kNone;
}

void Form1::Focus(FormControl control) {
  // kNone has no control and leaves the focus alone, so a result of FocusedControl can be passed
  // back here unchecked.
  if (QWidget* widget = ControlOf(control)) widget->setFocus(Qt::OtherFocusReason);
}

void Form1::SetFolderLines(FormSide list, const std::vector<FolderLine>& lines, int current) {
  Dir(list)->SetLines(lines, current);
}

void Form1::SetDriveEntries(FormSide list, const std::vector<std::string>& entries) {
  Drive(list)->SetEntries(entries);
}

// Changing the index from code does not emit activated, so the model gets no ChooseDrive call in
// return.
void Form1::ShowDrive(FormSide list, int entry) { Drive(list)->setCurrentIndex(entry); }

void Form1::SetMessageLine(const std::string& text) { Label3->setText(Q(text)); }

void Form1::SetExecuteEnabled(bool enabled) { Command1->setEnabled(enabled); }

// Qt keeps override cursors on a stack, so each call with true needs one with false, or the wait
// cursor remains.
void Form1::SetWaitCursor(bool wait) {
  if (wait)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// Clicks, keys and a close request waiting in the queue are handled inside this call, so the model
// can be entered again before it returns.
void Form1::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void Form1::ShowMessage(MessageKind kind, const std::string& title, const std::string& text) {
  boxes_.Show(kind, title, text);
}

bool Form1::AskYesNo(const std::string& title, const std::string& text) {
  return boxes_.Ask(title, text);
}

bool Form1::AskPatternFolders(const std::string& explanation, const PatternFolderChoice& choice,
                              const PatternFolderCheck& check) {
  return boxes_.AskPatternFolders(explanation, choice, check);
}

void Form1::ShowResults(const RunResults& results, const std::string& destination_native) {
  // The callback holds a pointer to this form and must not be called once the form is gone.
  boxes_.ShowResults(results, destination_native,
                     [this](const std::string& path) { return model_.SaveResults(path); });
}

void Form1::CloseWindow() { close(); }

std::unique_ptr<Form1> StartForm1(FileSystem& fs, AppState& state, const std::string& system_folder,
                                  const DriveTable& drives, MessageBoxes& boxes) {
  auto form = std::make_unique<Form1>(fs, state, system_folder, drives, boxes);
  // The model starts only after the form is complete, as it may call the view. On failure the
  // form, never shown, is destroyed here and the caller gets null.
  if (!form->model().Start()) return nullptr;
  return form;
}

}  // namespace ver4conv
