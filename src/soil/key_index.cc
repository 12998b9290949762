#include "soil/key_index.h"

#include <bit>

#include "base/sjis.h"

namespace ver4conv {

namespace {

// The character that starts at `pos` of `text` (as sjis::CharLength splits it), as a number
// below 65536: a single byte stays below 256, a double-byte character has a lead byte of 0x81 or
// more in its high byte. Its byte length goes to `*length`.
uint64_t CharacterAt(std::string_view text, size_t pos, size_t* length) {
  *length = sjis::CharLength(text, pos);
  uint64_t c = static_cast<unsigned char>(text[pos]);
  return *length == 1 ? c : c << 8 | static_cast<unsigned char>(text[pos + 1]);
}

uint64_t EdgeKey(int32_t node, uint64_t character) {
  return static_cast<uint64_t>(node) << 16 | character;
}

}  // namespace

size_t KeyIndex::Find(uint64_t edge) const {
  size_t mask = edges_.size() - 1;
  // Fibonacci hashing spreads the neighbouring edges of one node over the table.
  size_t i = static_cast<size_t>((edge * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (edges_[i].key != edge && edges_[i].key != kNoEdge) i = (i + 1) & mask;
  return i;
}

void KeyIndex::Grow(size_t edges) {
  if (2 * edges <= edges_.size()) return;
  std::vector<Edge> old(std::bit_ceil(2 * edges));
  old.swap(edges_);
  for (const Edge& e : old)
    if (e.key != kNoEdge) edges_[Find(e.key)] = e;
}

void KeyIndex::Reserve(size_t keys, size_t characters) {
  values_.reserve(values_.size() + keys);
  Grow(edge_count_ + characters);
}

void KeyIndex::SetValue(int32_t* value, int64_t rank, const std::string& code) {
  if (*value < 0) {
    *value = static_cast<int32_t>(values_.size());
    values_.push_back({rank, code});
  } else if (rank < values_[*value].rank) {
    values_[*value] = {rank, code};
  }
}

void KeyIndex::Add(std::string_view key, int64_t rank, const std::string& code) {
  if (key.empty()) return SetValue(&root_value_, rank, code);
  int32_t node = 0;
  Edge* last = nullptr;
  for (size_t pos = 0, length = 0; pos < key.size(); pos += length) {
    uint64_t edge = EdgeKey(node, CharacterAt(key, pos, &length));
    size_t slot = Find(edge);
    if (edges_[slot].key == kNoEdge) {
      if (2 * (edge_count_ + 1) > edges_.size()) {
        Grow(edge_count_ + 1);
        slot = Find(edge);
      }
      edges_[slot] = {edge, node_count_++, -1};
      ++edge_count_;
    }
    last = &edges_[slot];
    node = last->child;
  }
  SetValue(&last->value, rank, code);
}

void KeyIndex::ForEachOccurrence(
    std::string_view text,
    const std::function<void(size_t pos, size_t length, const Value& value)>& found) const {
  // The empty key occurs at the start of every text.
  if (root_value_ >= 0) found(0, 0, values_[root_value_]);
  if (edge_count_ == 0) return;
  for (size_t pos = 0; pos < text.size(); pos += sjis::CharLength(text, pos)) {
    int32_t node = 0;
    for (size_t end = pos, length = 0; end < text.size(); end += length) {
      const Edge& e = edges_[Find(EdgeKey(node, CharacterAt(text, end, &length)))];
      if (e.key == kNoEdge) break;
      if (e.value >= 0) found(pos, end + length - pos, values_[e.value]);
      node = e.child;
    }
  }
}

}  // namespace ver4conv
