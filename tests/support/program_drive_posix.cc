/*
 * Maps C: to the test's folder through a link; both prefixes keep their defaults, so Names()
 * returns its text unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/native_files.h"
#include "support/program_drive.h"

namespace ver4conv::testing {

ProgramDrive::ProgramDrive(const std::string& native_folder, const std::string& system_folder) {
  std::filesystem::create_directories(system_folder + "/drives");
  EXPECT_TRUE(MakeSymlink(native_folder, system_folder + "/drives/c:"));
}

}  // namespace ver4conv::testing
