/*
 * Fills a combo box with entries converted for display and passes on the user's pick as its index.
 */
#include "app/window/drive_list.h"

#include "platform/encoding.h"

namespace ver4conv {

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  // Qt emits activated for a user's choice only, so filling the list or setting its index from
  // code reports nothing.
  connect(this, &QComboBox::activated, this, [this](int entry) { emit driveChosen(entry); });
}

void DriveList::SetEntries(const std::vector<std::string>& entries) {
  clear();
  for (const std::string& entry : entries) addItem(QString::fromStdString(DisplayText(entry)));
}

}  // namespace ver4conv
