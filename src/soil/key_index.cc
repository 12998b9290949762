#include "soil/key_index.h"

#include "base/sjis.h"

namespace ver4conv {

int KeyIndex::Child(int node, unsigned char byte) const {
  auto it = edges_.find(static_cast<uint64_t>(node) << 8 | byte);
  return it == edges_.end() ? -1 : it->second;
}

void KeyIndex::Add(std::string_view key, int64_t rank, const std::string& code) {
  int node = 0;
  for (unsigned char byte : key) {
    int child = Child(node, byte);
    if (child < 0) {
      child = static_cast<int>(nodes_.size());
      nodes_.push_back(Node());
      edges_.emplace(static_cast<uint64_t>(node) << 8 | byte, child);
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
