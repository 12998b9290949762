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

  // Makes room for `keys` keys of `characters` characters in all, so that adding them moves
  // nothing.
  void Reserve(size_t keys, size_t characters);

  // Adds `key` for an entry of `rank`; a key already held keeps the value of lower rank.
  void Add(std::string_view key, int64_t rank, const std::string& code);

  // Calls `found` for every key that occurs in `text` as sjis::Find finds it (starting and ending
  // on a character boundary of the text), once per position where it occurs, with the byte
  // offset and length of that occurrence.
  void ForEachOccurrence(
      std::string_view text,
      const std::function<void(size_t pos, size_t length, const Value& value)>& found) const;

 private:
  // The keys form a tree of characters: a node for every distinct beginning of a key, the root
  // for the empty one. A key matches the text exactly when its characters, as it splits into
  // characters by itself, are the text's characters from a boundary on; so the walk takes one
  // step a character, half the steps and edges of a walk by bytes for the usual double-byte
  // names.
  //
  // The edges, (node << 16 | character) to the child node, sit in a table of open addressing:
  // a step probes a few neighbouring slots of one array, where a node-based map would chase a
  // pointer for every character of every key and text. A slot also holds the value of the key
  // that ends at its child. The table is at most half full.
  struct Edge {
    uint64_t key = kNoEdge;
    int32_t child = -1;
    int32_t value = -1;  // index in values_, -1 when no key ends at the child
  };
  static constexpr uint64_t kNoEdge = ~uint64_t{0};

  // The slot of the edge, or of the empty slot where it would go.
  size_t Find(uint64_t edge) const;
  void Grow(size_t edges);
  void SetValue(int32_t* value, int64_t rank, const std::string& code);

  std::vector<Edge> edges_ = std::vector<Edge>(64);
  size_t edge_count_ = 0;
  int32_t node_count_ = 1;
  int32_t root_value_ = -1;  // the empty key's
  std::vector<Value> values_;
};

}  // namespace ver4conv
