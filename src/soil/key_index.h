// The keys of a dictionary, found in a text by one walk from each character boundary of the text,
// so that a lookup costs about the length of the text times the length of the longest key, not
// the size of the dictionary.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ver4conv {

class KeyIndex {
 public:
  // What the index keeps for a key: of the entries with that key, the one first in file order.
  struct Value {
    int64_t rank = 0;  // the entry's place in file order
    std::string code;
  };

  // Adds `key` for an entry of `rank`; a key already held keeps the value of lower rank.
  void Add(std::string_view key, int64_t rank, const std::string& code);

  // Calls `found` for every key that occurs in `text` as sjis::Find finds it (starting and ending
  // on a character boundary of the text), once per position where it occurs, with the byte
  // offset and length of that occurrence.
  void ForEachOccurrence(
      std::string_view text,
      const std::function<void(size_t pos, size_t length, const Value& value)>& found) const;

 private:
  struct Node {
    int value = -1;  // index in values_, -1 when no key ends here
  };
  int Child(int node, unsigned char byte) const;

  void AddEdge(uint64_t edge, int child);

  std::vector<Node> nodes_{Node()};
  std::vector<Value> values_;
  // The edges, (node << 8 | byte) to the child node, in a table of open addressing: a lookup
  // probes a few neighbouring slots of one array, where a node-based map would chase a pointer
  // for every byte of every key and text. The table is at most half full.
  static constexpr uint64_t kNoEdge = ~uint64_t{0};
  std::vector<uint64_t> edge_keys_ = std::vector<uint64_t>(64, kNoEdge);
  std::vector<int> edge_children_ = std::vector<int>(64, -1);
  size_t edge_count_ = 0;
};

}  // namespace ver4conv
