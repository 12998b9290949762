// How wide a UTF-8 text shows on a terminal, and a text fitted to a width, so that help and
// progress lines never wrap: a Japanese character takes two columns.
#pragma once

#include <string>

namespace ver4conv {

// Columns of `utf8`: two for a wide character (CJK, full-width forms, and, to be safe, the
// symbols a Japanese console shows wide), one for any other.
int TextColumns(const std::string& utf8);

// `utf8` itself when it fits in `columns`, else its beginning and end joined by "...", together
// at most `columns` wide; cut only between characters.
std::string ShortenedInTheMiddle(const std::string& utf8, int columns);

}  // namespace ver4conv
