// How the main window's controls follow the window when it is made larger than its design size
// (which is its minimum): the name boxes and the message line take the extra width, the two
// frames and their folder lists share it and take the extra height, the drive lists, the message
// frame and the buttons move down with the bottom, and the buttons stay centred. Both views place
// their controls by this one table.
#pragma once

#include <string_view>

namespace ver4conv {

// In halves of the extra width (x, width) and of the extra height (y, height): a control's left
// edge moves by x * extra_width / 2, its width grows by width * extra_width / 2, and so on.
// Positions inside a frame are relative to the frame, as the controls are placed.
struct Growth {
  int x = 0, width = 0, y = 0, height = 0;
};

// By the control's name in the old window ("Text2", "Dir1", "Command1", ...); none for the
// labels of the names, which keep their place.
Growth GrowthOf(std::string_view control);

// A length of the design grown by `halves` halves of `extra`.
inline int Grown(int length, int halves, int extra) { return length + halves * extra / 2; }

}  // namespace ver4conv
