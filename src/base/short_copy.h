// memcpy for the few bytes that the fields, numbers and items of a record mostly have, with
// moves of fixed sizes that stay within the bytes: a call to the library's memcpy for each of
// them costs more than the copy.
#pragma once

#include <cstddef>
#include <cstring>

namespace ver4conv {

// Copies `n` bytes from `p` to `out`, which must not overlap.
inline void CopyShort(char* out, const char* p, size_t n) {
  if (n >= 8 && n <= 16) {
    char head[8], tail[8];
    std::memcpy(head, p, 8);
    std::memcpy(tail, p + n - 8, 8);
    std::memcpy(out, head, 8);
    std::memcpy(out + n - 8, tail, 8);
  } else if (n >= 4 && n < 8) {
    char head[4], tail[4];
    std::memcpy(head, p, 4);
    std::memcpy(tail, p + n - 4, 4);
    std::memcpy(out, head, 4);
    std::memcpy(out + n - 4, tail, 4);
  } else if (n > 0 && n < 4) {
    const char first = p[0], middle = p[n / 2], last = p[n - 1];
    out[0] = first;
    out[n / 2] = middle;
    out[n - 1] = last;
  } else if (n > 16) {
    std::memcpy(out, p, n);
  }
}

}  // namespace ver4conv
