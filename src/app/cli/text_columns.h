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

// `utf8` with each line wider than `columns` broken into lines that fit: at a blank, or beside a
// wide character (never before "、", "。" or a closing bracket, never after an opening one). The
// lines a long line breaks into are indented as its text begins: an option's description
// ("  --name X    text") continues under the text.
std::string WrappedToColumns(const std::string& utf8, int columns);

}  // namespace ver4conv
