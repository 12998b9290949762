#include "soil/key_index.h"

#include "base/sjis.h"

namespace ver4conv {

namespace {

size_t Slot(uint64_t edge, size_t mask) {
  // Fibonacci hashing spreads the neighbouring edges of one node over the table.
  return static_cast<size_t>((edge * 0x9E3779B97F4A7C15ull) >> 20) & mask;
}

}  // namespace

int KeyIndex::Child(int node, unsigned char byte) const {
  uint64_t edge = static_cast<uint64_t>(node) << 8 | byte;
  size_t mask = edge_keys_.size() - 1;
  for (size_t i = Slot(edge, mask);; i = (i + 1) & mask) {
    if (edge_keys_[i] == edge) return edge_children_[i];
    if (edge_keys_[i] == kNoEdge) return -1;
  }
}

void KeyIndex::AddEdge(uint64_t edge, int child) {
  if (2 * (edge_count_ + 1) > edge_keys_.size()) {
    std::vector<uint64_t> keys(edge_keys_.size() * 2, kNoEdge);
    std::vector<int> children(edge_keys_.size() * 2, -1);
    keys.swap(edge_keys_);
    children.swap(edge_children_);
    edge_count_ = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] != kNoEdge) AddEdge(keys[i], children[i]);
  }
  size_t mask = edge_keys_.size() - 1;
  size_t i = Slot(edge, mask);
  while (edge_keys_[i] != kNoEdge) i = (i + 1) & mask;
  edge_keys_[i] = edge;
  edge_children_[i] = child;
  ++edge_count_;
}

void KeyIndex::Add(std::string_view key, int64_t rank, const std::string& code) {
  int node = 0;
  for (unsigned char byte : key) {
    int child = Child(node, byte);
    if (child < 0) {
      child = static_cast<int>(nodes_.size());
      nodes_.push_back(Node());
      AddEdge(static_cast<uint64_t>(node) << 8 | byte, child);
    }
    node = child;
  }
  int& value = nodes_[node].value;
  if (value < 0) {
    value = static_cast<int>(values_.size());
    values_.push_back({rank, code});
  } else if (rank < values_[value].rank) {
    values_[value] = {rank, code};
  }
}

void KeyIndex::ForEachOccurrence(
    std::string_view text,
    const std::function<void(size_t pos, size_t length, const Value& value)>& found) const {
  // The empty key occurs at the start of every text.
  if (nodes_[0].value >= 0) found(0, 0, values_[nodes_[0].value]);
  for (size_t pos = 0; pos < text.size(); pos += sjis::CharLength(text, pos)) {
    int node = 0;
    // Whole characters of the text only: a key that would end inside one does not occur there.
    for (size_t end = pos; end < text.size() && node >= 0;) {
      size_t next = end + sjis::CharLength(text, end);
      for (; end < next && node >= 0; ++end)
        node = Child(node, static_cast<unsigned char>(text[end]));
      if (node >= 0 && nodes_[node].value >= 0) found(pos, end - pos, values_[nodes_[node].value]);
    }
  }
}

}  // namespace ver4conv
