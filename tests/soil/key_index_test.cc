#include "soil/key_index.h"

#include <map>
#include <random>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "base/sjis.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

// (pos, length, code) of every occurrence the index reports.
using Occurrences = std::set<std::tuple<size_t, size_t, std::string>>;

Occurrences Reported(const KeyIndex& index, const std::string& text) {
  Occurrences got;
  index.ForEachOccurrence(text, [&](size_t pos, size_t length, const KeyIndex::Value& value) {
    EXPECT_TRUE(got.insert({pos, length, value.code}).second) << "reported twice";
  });
  return got;
}

// What the index should report: every place from which sjis::Find finds a key, with the code of
// its entry of lowest rank.
Occurrences Expected(const std::map<std::string, std::pair<int64_t, std::string>>& keys,
                     const std::string& text) {
  Occurrences want;
  for (const auto& [key, value] : keys) {
    if (key.empty()) {
      want.insert({0, 0, value.second});
      continue;
    }
    for (size_t pos = sjis::Find(text, key); pos != std::string::npos;
         pos = pos < text.size() ? sjis::Find(text, key, pos + sjis::CharLength(text, pos))
                                 : std::string::npos)
      want.insert({pos, key.size(), value.second});
  }
  return want;
}

TEST(KeyIndexTest, FindsKeysOnCharacterBoundariesOnly) {
  KeyIndex index;
  index.Add(S("粘土"), 0, "1");
  index.Add("\\", 1, "2");    // the trail byte of 表
  index.Add("A", 2, "3");     // the trail byte of ア
  index.Add("\x81", 3, "4");  // a lead byte, a character only where nothing valid follows
  index.Add(S("砂"), 4, "5");
  index.Add(S("砂"), 5, "later");  // the same key again: the first in file order stays
  EXPECT_EQ(Reported(index, S("表ア")), Occurrences{});
  EXPECT_EQ(Reported(index, S("砂と粘土A\\")),
            (Occurrences{{0, 2, "5"}, {4, 4, "1"}, {8, 1, "3"}, {9, 1, "2"}}));
  EXPECT_EQ(Reported(index, std::string("A\x81")), (Occurrences{{0, 1, "3"}, {1, 1, "4"}}));
  EXPECT_EQ(Reported(index, std::string("\x81 ")), (Occurrences{{0, 1, "4"}}));
}

// Random keys and texts over a few bytes that make lead bytes, valid and invalid trail bytes and
// single characters meet in every order.
TEST(KeyIndexTest, ReportsWhatASearchForEveryKeyFinds) {
  const std::string alphabet = "\x81\x95\x5C\x41\x20\xE0\xFC\x7F";
  std::mt19937 random(16);
  auto some_bytes = [&](size_t longest) {
    std::string s(random() % (longest + 1), ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 300; ++round) {
    KeyIndex index;
    std::map<std::string, std::pair<int64_t, std::string>> keys;
    if (round % 2) index.Reserve(20, 40);
    for (int k = 0; k < 20; ++k) {
      std::string key = some_bytes(round % 50 == 0 ? 0 : 4);
      int64_t rank = static_cast<int64_t>(random() % 100);
      std::string code = std::to_string(k);
      index.Add(key, rank, code);
      auto [it, inserted] = keys.try_emplace(key, rank, code);
      if (!inserted && rank < it->second.first) it->second = {rank, code};
    }
    for (int t = 0; t < 20; ++t) {
      std::string text = some_bytes(12);
      ASSERT_EQ(Reported(index, text), Expected(keys, text)) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace ver4conv
