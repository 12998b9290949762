#include "app/cli/typed_name.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

// A name pasted from Explorer's address bar holds the look-alikes of code page 932's characters;
// typed on the command line it names the same folder as the one typed with them.
TEST(TypedNameTest, LookAlikesNameTheFolderOfCodePage932sCharacter) {
  const struct {
    const char* pasted;
    const char* typed;
  } cases[] = {
      {"\u301C", "\uFF5E"}, {"\u2212", "\uFF0D"}, {"\u2016", "\u2225"}, {"\u00A2", "\uFFE0"},
      {"\u00A3", "\uFFE1"}, {"\u00AC", "\uFFE2"}, {"\u2014", "\u2015"},
  };
  testing::TestFolder folder;
  for (const auto& c : cases) {
    std::string pasted, typed, error;
    ASSERT_TRUE(
        TypedName(std::string("C:\\A") + c.pasted + "B", "C:\\", folder.drives(), &pasted, &error))
        << error;
    ASSERT_TRUE(
        TypedName(std::string("C:\\A") + c.typed + "B", "C:\\", folder.drives(), &typed, &error))
        << error;
    EXPECT_EQ(pasted, typed) << c.typed;
  }
}

}  // namespace
}  // namespace ver4conv
