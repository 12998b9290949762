// The Qt view driven as a user would, with the message boxes answered by the test: that its
// widgets reach the model and show what it decides. The decisions themselves are the model's
// tests (tests/app/form).
#include "app/window/form1.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/window/drive_list.h"
#include "app/window/folder_list.h"
#include "app/window/folder_name_box.h"
#include "app/window/pattern_folders_dialog.h"
#include "app/window/results_dialog.h"
#include "platform/encoding.h"
#include "support/fake_ui.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

const QString kTitle = QString::fromUtf8("Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム");

class RecordingBoxes : public MessageBoxes {
 public:
  std::vector<std::string> shown;  // "kind|title|text" in UTF-8
  int questions = 0;
  bool answer = true;
  void Show(MessageKind kind, const std::string& title, const std::string& text) override {
    shown.push_back(std::string(testing::KindName(kind)) + "|" + DisplayText(title) + "|" +
                    DisplayText(text));
  }
  bool Ask(const std::string&, const std::string&) override {
    ++questions;
    return answer;
  }
  // The first-run dialog: Cancel unless a choice is set, which is then put to the check once.
  std::optional<PatternFolderChoice> setup_choice;
  int setups = 0;
  bool AskPatternFolders(const std::string&, const PatternFolderChoice&,
                         const PatternFolderCheck& check) override {
    ++setups;
    std::optional<PatternFolderChoice> choice = setup_choice;
    setup_choice.reset();
    return choice && !check(*choice);
  }
  // The results dialog: its summary, and a save to `save_to` when set.
  std::vector<std::string> results;
  std::string save_to;
  Status saved;
  void ShowResults(const RunResults& shown, const std::string&,
                   const std::function<Status(const std::string&)>& save) override {
    results.push_back(DisplayText(shown.Summary()));
    if (!save_to.empty()) saved = save(save_to);
  }
};

class Form1Test : public ::testing::Test {
 protected:
  Form1Test() {
    folder_.Write("SYS/Patdat32.ini", "x\r\nC:\\PAT4\\\r\n");
    folder_.MakeFolder("PAT4");
    folder_.Write("SITE/X1.TXT", "1,1.50,,\r\n");
    folder_.Write("SITE/X14.TXT", "1,1.00,2.65,1.80\r\n");
    drives_.Map('C', folder_.native());
    drives_.Map('Q', folder_.Native("no-such-drive"));
    folder_.fs().SetCurrentFolder("C:\\");
  }

  std::unique_ptr<Form1> Start() {
    std::unique_ptr<Form1> form = StartForm1(folder_.fs(), state_, "C:\\SYS", drives_, boxes_);
    if (form) {
      form->show();
      form->activateWindow();
      QApplication::setActiveWindow(form.get());
    }
    return form;
  }

  void MoveMouse(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }

  testing::TestFolder folder_;
  DriveTable drives_;
  AppState state_;
  RecordingBoxes boxes_;
};

TEST_F(Form1Test, ControlsCarryTheirNamesAndCaptions) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), kTitle);
  EXPECT_EQ(form->Command1->objectName(), "Command1");
  EXPECT_EQ(form->Command1->text(), QString::fromUtf8("実  行(&E)"));
  EXPECT_EQ(form->Command2->text(), QString::fromUtf8("終  了(&X)"));
  // The Alt keys: a label's leads to its box.
  QTest::keyClick(form.get(), Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->Text1);
  QTest::keyClick(form.get(), Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->Text2);
  EXPECT_EQ(form->Frame3->title(), QString::fromUtf8("メッセージ"));
  EXPECT_EQ(form->findChild<QLineEdit*>("Text2"), form->Text2);
  EXPECT_EQ(form->size(), QSize(form->Twips(9090), form->Twips(6495)));
  EXPECT_EQ(form->Text1->text(), "");
  EXPECT_EQ(form->Label3->text(), "");
}

TEST_F(Form1Test, ExecuteConvertsTheTypedFolders) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  form->Text2->setText("C:\\SITE");
  form->Text1->setText("C:\\OUT");
  QTest::mouseClick(form->Command1, Qt::LeftButton);
  EXPECT_EQ(boxes_.questions, 1);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(folder_.Read("OUT/MITUDO.txt"), "  1,   1.00,2.65,1.80,   ,           \r\n");
  EXPECT_TRUE(folder_.Has("OUT/N1.txt"));
  EXPECT_EQ(form->Label3->text(), QString::fromUtf8("変換が正常に終了しました。"));
  EXPECT_TRUE(form->Command1->isEnabled());

  // The result stays over a button and goes at the first move over the background.
  MoveMouse(form->Command1, QPoint(5, 5));
  EXPECT_FALSE(form->Label3->text().isEmpty());
  MoveMouse(form->Picture1, QPoint(3, form->Picture1->height() - 3));
  EXPECT_TRUE(form->Label3->text().isEmpty());
}

TEST_F(Form1Test, RefusedNameGivesItsBoxAndSelectsTheText) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  form->Text2->setText("C:\\SITE\\\\X");
  form->Text1->setText("C:\\OUT");
  form->Command1->click();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0], "exclamation|C:\\SITE\\\\X\\|指定されたパスは正しくありません。");
  EXPECT_TRUE(form->Text2->hasFocus());
  EXPECT_EQ(form->Text2->selectedText(), "C:\\SITE\\\\X");
  EXPECT_FALSE(folder_.Has("OUT"));
}

TEST_F(Form1Test, PickingAFolderOverwritesTheTextBox) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  form->Text2->setText("typed by hand");
  ASSERT_TRUE(form->model().ShowFolder(TextBox::kSource, "C:\\"));
  int row = -1;
  for (int i = 0; i < form->Dir2->count(); ++i)
    if (form->Dir2->item(i)->text().endsWith("SITE")) row = i;
  ASSERT_GE(row, 0);
  QPoint at = form->Dir2->visualItemRect(form->Dir2->item(row)).center();
  QTest::mouseClick(form->Dir2->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(form->model().folder_listing(TextBox::kSource).path, "C:\\");  // one click selects
  QTest::mouseDClick(form->Dir2->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(form->model().folder_listing(TextBox::kSource).path, "C:\\SITE");
  EXPECT_EQ(form->Text2->text(), "C:\\SITE");

  // Enter opens the current line too: the first line goes back up to the root.
  form->Dir2->setCurrentRow(0);
  QTest::keyClick(form->Dir2, Qt::Key_Return);
  EXPECT_EQ(form->Text2->text(), "C:\\");
}

// A folder whose name Shift-JIS cannot write: shown as it is spelt, greyed, with its reason as
// the tooltip; clicks neither select nor open it.
TEST_F(Form1Test, FolderWithoutAShiftJisNameIsGreyedAndCannotBePicked) {
  folder_.MakeFolder("SITE/\xF0\x9F\x98\x80");
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  ASSERT_TRUE(form->model().ShowFolder(TextBox::kSource, "C:\\SITE"));
  ASSERT_EQ(form->Dir2->count(), 3);
  QListWidgetItem* item = form->Dir2->item(2);
  EXPECT_EQ(item->text(), QString::fromUtf8("    [+] \xF0\x9F\x98\x80"));
  EXPECT_FALSE(item->flags() & Qt::ItemIsEnabled);
  EXPECT_FALSE(item->flags() & Qt::ItemIsSelectable);
  EXPECT_EQ(item->toolTip(), QString::fromUtf8("このフォルダの名前は Shift-JIS で表せない文字を含む"
                                               "ため、開くことも選ぶこともできません"));
  EXPECT_TRUE(form->Dir2->item(1)->toolTip().isEmpty());

  QPoint at = form->Dir2->visualItemRect(item).center();
  QTest::mouseClick(form->Dir2->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(form->Dir2->currentRow(), 1);
  QTest::mouseDClick(form->Dir2->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::keyClick(form->Dir2, Qt::Key_Return);
  EXPECT_EQ(form->model().folder_listing(TextBox::kSource).path, "C:\\SITE");
  EXPECT_EQ(form->Text2->text(), "C:\\SITE");
}

TEST_F(Form1Test, DriveThatCannotBeShownChangesNothing) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  form->Text1->setText("C:\\OUT");
  QString before = form->Dir1->item(0)->text();
  int lines = form->Dir1->count();
  int q = form->Drive1->findText("q:", Qt::MatchStartsWith);
  ASSERT_GE(q, 0);
  form->Drive1->setCurrentIndex(q);
  emit form->Drive1->activated(q);
  EXPECT_EQ(form->Dir1->item(0)->text(), before);
  EXPECT_EQ(form->Dir1->count(), lines);
  EXPECT_EQ(form->Text1->text(), "C:\\OUT");
  EXPECT_TRUE(form->Drive1->currentText().startsWith("c:"));
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(Form1Test, WithoutThePatdatSettingCancelledSetupShowsNoWindow) {
  folder_.Write("SYS/Patdat32.ini", "");
  std::unique_ptr<Form1> form = Start();
  EXPECT_FALSE(form);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0], "plain|" + kTitle.toStdString() + "| PATDAT の設定がありません.");
  EXPECT_EQ(boxes_.setups, 1);
}

TEST_F(Form1Test, WithoutThePatdatSettingTheSetupDialogLetsTheWindowStart) {
  folder_.Write("SYS/Patdat32.ini", "");
  for (const char* dictionary : {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"})
    folder_.Write(std::string("OLD/") + dictionary, "");
  boxes_.setup_choice = PatternFolderChoice{folder_.Native("PAT4"), "C:\\OLD"};
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  EXPECT_EQ(folder_.Read("SYS/Patdat32.ini"), "[PATDAT]\r\nC:\\PAT4\\\r\n");
  EXPECT_EQ(folder_.Read("SYS/Patdat.ini"), "[PATDAT]\r\nC:\\OLD\\\r\n");
}

// The dialog itself: its boxes start with the choice given; OK (and Enter, in either field)
// puts what they hold to the check, and a refusal keeps the dialog up on the field it names.
TEST(PatternFoldersDialogTest, OkOrEnterPutsTheBoxesToTheCheckWhichMayKeepTheDialogUp) {
  std::vector<PatternFolderChoice> checked;
  std::optional<PatternField> answer = PatternField::kOld;
  PatternFoldersDialog dialog(
      Sjis("説明"), {"/a", ""},
      [&](const PatternFolderChoice& choice) {
        checked.push_back(choice);
        return answer;
      },
      nullptr);
  EXPECT_EQ(dialog.ver4_box()->text(), "/a");
  dialog.show();
  dialog.ver4_box()->setFocus();
  QTest::keyClick(dialog.ver4_box(), Qt::Key_Return);  // the old field still empty
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(checked[0].old, "");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.focusWidget(), dialog.old_box());

  dialog.old_box()->setText(QString::fromUtf8("/旧"));
  answer = std::nullopt;
  QTest::keyClick(dialog.old_box(), Qt::Key_Enter);
  ASSERT_EQ(checked.size(), 2u);
  EXPECT_EQ(checked[1].ver4, "/a");
  EXPECT_EQ(checked[1].old, "/旧");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

// The window closed while the run shows its busy line stays until the run has stopped at its next
// safe point, then closes: the destination as it was, no staging folder, the box of the stop,
// never the success message nor the results dialog.
TEST_F(Form1Test, ClosingTheWindowDuringARunStopsTheRunFirst) {
  folder_.Write("SITE/X14.TXT", "1,123456789,2.65,1.80\r\n");
  folder_.MakeFolder("OUT");
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  form->Text2->setText("C:\\SITE");
  form->Text1->setText("C:\\OUT");
  bool visible_after_close = false;
  // Comes in while the run lets the window paint its busy line.
  QTimer::singleShot(0, form.get(), [&] {
    form->close();
    visible_after_close = form->isVisible();
  });
  QTest::mouseClick(form->Command1, Qt::LeftButton);
  EXPECT_TRUE(visible_after_close);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(folder_.Has("OUT/N1.txt"));
  EXPECT_EQ(folder_.Spellings("OUT"), std::vector<std::string>{});
  for (const std::string& name : folder_.Spellings(""))
    EXPECT_EQ(name.find("ver4conv"), std::string::npos) << name;
  EXPECT_TRUE(boxes_.results.empty());
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].find("中断しました。"), std::string::npos) << boxes_.shown[0];
  EXPECT_NE(form->Label3->text(), QString::fromUtf8("変換が正常に終了しました。"));
}

// The results dialog shows the model's rows, within the screen; Save hands the path on and a
// failure comes in a box; a run with notices ends in it, the line saying the run succeeded.
TEST_F(Form1Test, ARunWithNoticesEndsInTheResultsDialog) {
  std::string x14;
  for (int record = 1; record <= 30; ++record)
    x14 += std::to_string(record) + ",123456789,2.65,1.80\r\n";
  folder_.Write("SITE/X14.TXT", x14);
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  form->Text2->setText("C:\\SITE");
  form->Text1->setText("C:\\OUT");
  boxes_.save_to = folder_.Native("results.csv");
  QTest::keyClick(form->Text1, Qt::Key_Return);  // Enter runs, as a click would
  ASSERT_EQ(boxes_.results,
            std::vector<std::string>{"旧Ver の辞書に追加した項目: 0 件、注意: 30 件"});
  EXPECT_TRUE(boxes_.saved.ok()) << boxes_.saved.ToString();
  // The command line's report, its notices in the detail file beside it.
  EXPECT_NE(folder_.Read("results.csv").find("\".\",\"変換済み\""), std::string::npos);
  EXPECT_NE(folder_.Read("results_明細.csv").find("X14.TXT 30件目"), std::string::npos);
  EXPECT_EQ(form->Label3->text(), QString::fromUtf8("変換が正常に終了しました。"));

  std::vector<std::string> notices(
      30, Sjis("X14.TXT 1件目: 数値「1」が7桁を超えるため、先頭の文字を切り捨てました。"));
  RunResults results({}, {}, notices);
  std::vector<std::string> saved;
  ResultsDialog dialog(
      results, "",
      [&](const std::string& path) {
        saved.push_back(path);
        return Status::Error("C:\\OUT\\r.csv", Sjis("書けません"));
      },
      nullptr);
  EXPECT_EQ(dialog.list()->model()->rowCount(), results.row_count());
  EXPECT_EQ(dialog.list()->model()->index(1, 0).data().toString().toStdString(),
            DisplayText(results.RowAt(1).text));
  EXPECT_FALSE(dialog.open_button()->isEnabled());  // no folder to open
  QSize screen = dialog.screen()->availableGeometry().size();
  EXPECT_LE(dialog.width(), screen.width());
  EXPECT_LE(dialog.height(), screen.height());
  int boxes = 0;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        ++boxes;
        box->accept();
      }
  });
  dialog.SaveTo("/tmp/r.csv");
  EXPECT_EQ(saved, std::vector<std::string>{"/tmp/r.csv"});
  EXPECT_EQ(boxes, 1);
}

TEST_F(Form1Test, DroppedFolderGivesItsWindowsName) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  auto drop = [&](const std::string& relative) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder_.Native(relative)))});
    QPoint at = form->Text1->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Text1, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Text1, &dropped);
    return enter.isAccepted();
  };
  EXPECT_TRUE(drop("SITE"));
  EXPECT_EQ(form->Text1->text(), "C:\\SITE");
  EXPECT_FALSE(drop("SITE/X1.TXT"));
  EXPECT_EQ(form->Text1->text(), "C:\\SITE");
}

// Every control of a frame lies inside it, below its title, in the old window's overall size.
TEST_F(Form1Test, NoControlOverlapsItsFramesTitle) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  form->Label3->setText(QString::fromUtf8("変換が正常に終了しました。"));
  EXPECT_EQ(form->size(), QSize(form->Twips(9090), form->Twips(6495)));
  for (QGroupBox* frame : {form->Frame1, form->Frame2, form->Frame3}) {
    QRect title = FrameTitle(frame);
    ASSERT_FALSE(title.isEmpty()) << frame->objectName().toStdString();
    QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(controls.isEmpty());
    for (QWidget* control : controls) {
      std::string name = control->objectName().toStdString();
      EXPECT_FALSE(control->geometry().intersects(title)) << name;
      EXPECT_GT(control->y(), title.bottom()) << name;
      EXPECT_TRUE(frame->rect().contains(control->geometry())) << name;
    }
  }
  // The frames themselves stay clear of each other and of the buttons.
  EXPECT_LT(form->Frame1->geometry().bottom(), form->Frame3->y());
  EXPECT_LT(form->Frame2->geometry().bottom(), form->Frame3->y());
  EXPECT_LT(form->Frame3->geometry().bottom(), form->Command1->y());
}

// Every label, button and frame title whole in the font the window chose (Noto CJK here), the
// message line with its longest message.
TEST_F(Form1Test, EveryTextFitsItsControl) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  form->Label3->setText(QString::fromUtf8("只今変換中！\u3000しばらくお待ちください。"));
  for (QLabel* label : form->findChildren<QLabel*>()) {
    QSize needed = label->fontMetrics().size(Qt::TextShowMnemonic, label->text());
    EXPECT_LE(needed.width(), label->contentsRect().width()) << label->objectName().toStdString();
    EXPECT_LE(needed.height(), label->contentsRect().height()) << label->objectName().toStdString();
  }
  for (QPushButton* button : form->findChildren<QPushButton*>()) {
    QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    EXPECT_LE(needed.width(), button->width() - 4) << button->objectName().toStdString();
    EXPECT_LE(needed.height(), button->height() - 4) << button->objectName().toStdString();
  }
  for (QGroupBox* frame : form->findChildren<QGroupBox*>()) {
    EXPECT_LE(frame->fontMetrics().horizontalAdvance(frame->title()), frame->width())
        << frame->objectName().toStdString();
    EXPECT_GE(FrameTitle(frame).height(), frame->fontMetrics().height())
        << frame->objectName().toStdString();
  }
}

// The design's size is the smallest; a larger window gives the lists its extra room, the
// buttons stay centred below, and every control stays inside its frame.
TEST_F(Form1Test, TheListsGrowWithTheWindow) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->minimumSize(), QSize(form->Twips(9090), form->Twips(6495)));
  QRect dir1 = form->Dir1->geometry(), dir2 = form->Dir2->geometry();
  QRect execute = form->Command1->geometry(), box = form->Text2->geometry();
  form->resize(form->minimumSize() + QSize(200, 100));
  EXPECT_EQ(form->Dir1->height(), dir1.height() + 100);
  EXPECT_EQ(form->Dir2->width(), dir2.width() + 100);
  EXPECT_EQ(form->Command1->geometry().topLeft(), execute.topLeft() + QPoint(100, 100));
  EXPECT_EQ(form->Text2->width(), box.width() + 200);
  for (QGroupBox* frame : {form->Frame1, form->Frame2, form->Frame3})
    for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(frame->rect().contains(control->geometry()))
          << control->objectName().toStdString();
  EXPECT_LT(form->Frame2->geometry().right(), form->Frame1->x());
  EXPECT_LT(form->Frame1->geometry().bottom(), form->Frame3->y());
  EXPECT_LE(form->Picture1->geometry().right(), form->width());
}

// A click on Execute gives it the focus, and the run turns it off: when the run ends the focus
// must be back on Execute, not on Exit, where a Space would end the program.
TEST_F(Form1Test, AfterARunStartedWithTheMouseTheFocusIsNotOnExit) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  form->Text2->setText("C:\\SITE");
  form->Text1->setText("C:\\OUT");
  form->Text2->setFocus();
  QTest::mouseClick(form->Command1, Qt::LeftButton);
  ASSERT_TRUE(folder_.Has("OUT/N1.txt"));
  EXPECT_NE(QApplication::focusWidget(), form->Command2);
  EXPECT_EQ(QApplication::focusWidget(), form->Command1);
}

// Renders the window to a PNG beside the build, for people to look at.
TEST_F(Form1Test, Screenshot) {
  std::unique_ptr<Form1> form = Start();
  ASSERT_TRUE(form);
  form->Text2->setText("C:\\SITE");
  form->Text1->setText("C:\\OUT");
  form->Label3->setText(QString::fromUtf8("変換が正常に終了しました。"));
  QImage image = form->grab().toImage();
  EXPECT_EQ(image.size(), QSize(form->Twips(9090), form->Twips(6495)));
  EXPECT_TRUE(image.save(VER4CONV_SCREENSHOT));
}

}  // namespace
}  // namespace ver4conv
