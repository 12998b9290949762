// A network name ("\\server\share\...") has no drive letter, which every name of the system
// needs: the user hears how to give it one.
#include <gtest/gtest.h>

#include "support/run_process.h"

namespace ver4conv {
namespace {

TEST(NetworkFolderTest, IsRefusedWithHowToMapADrive) {
  testing::ProcessResult r =
      testing::RunProcess(VER4CONV_CLI, {"\\\\server\\share\\site1", "C:\\OUT"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_NE(r.err.find("\\\\server\\share\\site1: ネットワーク上のフォルダは"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("net use Z: \\\\server\\share "), std::string::npos) << r.err;
}

}  // namespace
}  // namespace ver4conv
