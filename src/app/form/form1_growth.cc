/*
 * Finds a control's growth by an exact, case-sensitive match of its name in a constant table.
 */
#include "app/form/form1_growth.h"

namespace ver4conv {

Growth GrowthOf(std::string_view control) {
  struct Entry {
    std::string_view name;
    Growth growth;
  };
  // Values run x, width, y, height: 100 extra width moves Frame1 right by 50 and widens it by 50.
  static constexpr Entry kTable[] = {
      {"Picture1", {0, 2, 0, 2}}, {"Text2", {0, 2, 0, 0}},  {"Text1", {0, 2, 0, 0}},
      {"Frame2", {0, 1, 0, 2}},   {"Dir2", {0, 1, 0, 2}},   {"Drive2", {0, 1, 2, 0}},
      {"Frame1", {1, 1, 0, 2}},   {"Dir1", {0, 1, 0, 2}},   {"Drive1", {0, 1, 2, 0}},
      {"Frame3", {0, 2, 2, 0}},   {"Label3", {0, 2, 0, 0}}, {"Command1", {1, 0, 2, 0}},
      {"Command2", {1, 0, 2, 0}},
  };
  for (const Entry& entry : kTable)
    if (entry.name == control) return entry.growth;
  // All zeros: an unlisted name neither moves nor grows.
  return {};
}

}  // namespace ver4conv
