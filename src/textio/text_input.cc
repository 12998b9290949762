#include "textio/text_input.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "base/short_copy.h"
#include "platform/error_texts.h"

namespace ver4conv {
namespace {

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

// A high bit in every byte of `word` that is zero. The lowest byte marked is always a zero byte
// (a byte above it may be marked falsely), and the lowest is the only one the search looks at.
uint64_t ZeroBytes(uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// A high bit in every byte of `word` that is not zero, exactly.
uint64_t NonzeroBytes(uint64_t word) {
  return (((word & ~kHighBits) + ~kHighBits) | word) & kHighBits;
}

constexpr bool kWordsAtATime = std::endian::native == std::endian::little;
constexpr uint64_t kBlanks = kOnes * ' ';

uint64_t WordAt(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// The first byte in [p, end) that is no blank, or `end`. Dictionaries pad their fields with long
// runs of blanks, so they are passed over eight at a time.
const char* SkipBlanks(const char* p, const char* end) {
  if constexpr (kWordsAtATime) {
    for (; end - p >= 8; p += 8)
      if (uint64_t marks = NonzeroBytes(WordAt(p) ^ kBlanks))
        return p + (std::countr_zero(marks) >> 3);
  }
  while (p < end && *p == ' ') ++p;
  return p;
}

// The end of [begin, end) without its trailing blanks.
const char* WithoutTrailingBlanks(const char* begin, const char* end) {
  if constexpr (kWordsAtATime) {
    for (; end - begin >= 8; end -= 8)
      if (uint64_t marks = NonzeroBytes(WordAt(end - 8) ^ kBlanks))
        return end - 8 + ((63 - std::countl_zero(marks)) >> 3) + 1;
  }
  while (end > begin && end[-1] == ' ') --end;
  return end;
}

// The first byte in [p, end) that is a comma (when `comma` holds) or a line end, or `end`. Eight
// bytes are tested at a time. Commas, CR and LF are single-byte in Shift-JIS and never trail
// bytes (all below 0x40), so a byte-wise search finds them exactly.
inline const char* FindFieldEnd(const char* p, const char* end, bool comma) {
  if constexpr (kWordsAtATime) {
    const uint64_t cr = kOnes * '\r';
    const uint64_t lf = kOnes * '\n';
    const uint64_t third = comma ? kOnes * ',' : cr;
    while (end - p >= 8) {
      uint64_t word = WordAt(p);
      uint64_t hits = ZeroBytes(word ^ cr) | ZeroBytes(word ^ lf) | ZeroBytes(word ^ third);
      if (hits != 0) return p + (std::countr_zero(hits) >> 3);
      p += 8;
    }
  }
  for (; p < end; ++p)
    if (*p == '\r' || *p == '\n' || (comma && *p == ',')) break;
  return p;
}

// The number of commas in a row from `p` on, eight tested at a time.
size_t CommaRun(const char* p, const char* end) {
  const char* start = p;
  if constexpr (kWordsAtATime) {
    for (; end - p >= 8; p += 8)
      if (uint64_t marks = NonzeroBytes(WordAt(p) ^ (kOnes * ',')))
        return static_cast<size_t>(p - start) + (std::countr_zero(marks) >> 3);
  }
  while (p < end && *p == ',') ++p;
  return static_cast<size_t>(p - start);
}

// A high bit in every byte of `word` below 0x2D, exactly: the commas, CR and LF, and the few
// other bytes that low (a blank, a quote, "+") which the caller tells apart. A record's field ends
// are found with one such test per eight bytes instead of three.
uint64_t BytesBelowDash(uint64_t word) {
  return ~(((word & ~kHighBits) + kOnes * (0x80 - '-')) | word) & kHighBits;
}

// Where the fields passed over go: nowhere. Reading them through the very code that reads them
// finds exactly where they end.
struct FieldSkipped {
  void clear() {}
  void assign(const char*, size_t) {}
};
struct SkippedFields {
  FieldSkipped& operator[](int) { return skipped; }
  FieldSkipped skipped;
};

// field->assign(p, n) for the short fields a record mostly has, without a call into the library
// when the slot held a field at least as long, which the slots of similar records mostly did.
inline void SetField(std::string* field, const char* p, size_t n) {
  if (n > field->size() || n > 16) {
    field->assign(p, n);
    return;
  }
  CopyShort(field->data(), p, n);
  field->erase(n);
}

// ReadField into fields[first] on, for as many of `count` fields as stand plainly in [begin, end)
// from `*pos` on: fields that neither begin with a blank or a quote nor end in a blank, each with
// at least one byte after its end in the buffer. Their ends are found eight bytes at a time.
// Returns how many were read, `*pos` moved past them; the first field that is not plain is left
// to the caller.
template <class Fields>
int TakePlainFields(const char* begin, const char* end, size_t* pos, Fields& fields, int first,
                    int count) {
  const char* p = begin + *pos;  // where the next field begins
  const char* word = p;          // the eight bytes that `marks` marks
  const char* next = p;          // the eight bytes to look at after them
  uint64_t marks = 0;            // the bytes of `word` below '-' not yet passed
  int taken = 0;
  while (taken < count) {
    while (marks == 0) {
      if (end - next < 8) {
        *pos = static_cast<size_t>(p - begin);
        return taken;
      }
      word = next;
      next += 8;
      marks = BytesBelowDash(WordAt(word));
    }
    const char* stop = word + (std::countr_zero(marks) >> 3);
    marks &= marks - 1;
    const char c = *stop;
    if (c != ',' && c != '\r' && c != '\n') continue;
    if (end - stop < 2) break;
    if (stop == p && c == ',' && stop[1] != ',') {
      fields[first + taken++].clear();  // an empty field alone: its comma's mark is passed already
      p = stop + 1;
      continue;
    }
    if (stop == p && c == ',') {
      // Most fields of a record are empty, in runs: each comma of a run is one of them.
      const size_t run = std::min(CommaRun(p, end - 1), static_cast<size_t>(count - taken));
      for (size_t k = 0; k < run; ++k) fields[first + taken++].clear();
      p += run;
      if (p >= next) {
        next = p;
        marks = 0;
      } else {
        marks &= ~uint64_t{0} << ((p - word) * 8);
      }
      continue;
    }
    // Blanks around a field are dropped; one in quotes is the caller's to read.
    const char* field_begin = stop > p && *p == ' ' ? SkipBlanks(p, stop) : p;
    if (field_begin < stop && *field_begin == '"') break;
    const char* last =
        stop > field_begin && stop[-1] == ' ' ? WithoutTrailingBlanks(field_begin, stop) : stop;
    SetField(&fields[first + taken++], field_begin, static_cast<size_t>(last - field_begin));
    p = stop + 1;
    if (c == '\r' && *p == '\n') {
      ++p;
      // The LF passed is this word's next mark, or the first byte of the next word.
      if (p > next) {
        next = p;
        marks = 0;
      } else {
        marks &= marks - 1;
      }
    }
  }
  *pos = static_cast<size_t>(p - begin);
  return taken;
}

// A high bit in every byte of `word` that is `c`, exactly.
uint64_t BytesEqualTo(uint64_t word, char c) {
  return ~NonzeroBytes(word ^ (kOnes * static_cast<unsigned char>(c))) & kHighBits;
}

// The number of bytes that `marks` marks with their high bit.
int MarkCount(uint64_t marks) { return static_cast<int>(((marks >> 7) * kOnes) >> 56); }

// Past the byte `stop` that ends a field: a CR with its LF ends it as one line end.
const char* PastFieldEnd(const char* stop) {
  return stop + (stop[0] == '\r' && stop[1] == '\n' ? 2 : 1);
}

// SkipFields for as many of `count` fields as end in [begin, end) from `*pos` on before the
// first quote: with no quote in front of it, a field ends at its first comma, CR or LF, and a CR
// LF ends one field, so skipping fields is counting those bytes, eight at a time. Each field
// passed has the byte after its end in the buffer. Returns how many were passed, `*pos` moved
// past them: the field that holds a quote, or that the buffer may not hold whole, is left to
// the caller.
int PassFieldsBeforeAQuote(const char* begin, const char* end, size_t* pos, int count) {
  const char* word = begin + *pos;
  uint64_t lf_paired = 0;  // the first byte of `word`, when the byte before it is a CR
  // The last word that held a field's end, and its ends: where the next field begins is worked
  // out from them only once the passing stops.
  const char* ends_word = word;
  uint64_t last_ends = 0;
  int passed = 0;
  while (end - word > 8) {
    const uint64_t bytes = WordAt(word);
    const uint64_t cr = BytesEqualTo(bytes, '\r');
    uint64_t ends =
        BytesEqualTo(bytes, ',') | cr | (BytesEqualTo(bytes, '\n') & ~((cr << 8) | lf_paired));
    const uint64_t quotes = BytesEqualTo(bytes, '"');
    if (quotes != 0) ends &= (quotes & (~quotes + 1)) - 1;  // the ends before the first quote
    const int found = MarkCount(ends);
    if (passed + found >= count) {
      for (int k = count - passed; k > 1; --k) ends &= ends - 1;
      *pos = static_cast<size_t>(PastFieldEnd(word + (std::countr_zero(ends) >> 3)) - begin);
      return count;
    }
    passed += found;
    if (ends != 0) {
      ends_word = word;
      last_ends = ends;
    }
    if (quotes != 0) break;
    lf_paired = cr >> 56;
    word += 8;
  }
  if (last_ends != 0)
    *pos = static_cast<size_t>(PastFieldEnd(ends_word + ((63 - std::countl_zero(last_ends)) >> 3)) -
                               begin);
  return passed;
}

const char* FindQuote(const char* p, const char* end) {
  const void* found = std::memchr(p, '"', static_cast<size_t>(end - p));
  return found ? static_cast<const char*>(found) : end;
}

// ReadField for a field that [begin, end) holds from `*pos` on, with the byte after its end, and
// that is not in quotes: the field is read and `*pos` moved past it. False, with nothing
// consumed, for any other.
template <class Field>
inline bool TakeFieldInBuffer(const char* begin, const char* end, size_t* pos, Field* field) {
  const char* p = SkipBlanks(begin + *pos, end);
  if (p == end || *p == '"') return false;
  const char* stop = FindFieldEnd(p, end, true);
  if (end - stop < 2) return false;
  const char* kept = WithoutTrailingBlanks(p, stop);
  field->assign(p, static_cast<size_t>(kept - p));
  if (*stop == '\r' && stop[1] == '\n') ++stop;
  *pos = static_cast<size_t>(stop + 1 - begin);
  return true;
}

}  // namespace

TextInput::TextInput(std::string contents)
    : buffer_(std::move(contents)), length_(static_cast<int64_t>(buffer_.size())) {}

TextInput::TextInput(std::unique_ptr<SequentialFile> file, std::string name, int64_t data_end,
                     std::string_view ending, int64_t start)
    : base_(start),
      length_(data_end + static_cast<int64_t>(ending.size())),
      file_(std::move(file)),
      name_(std::move(name)),
      file_left_(data_end - start),
      ending_(ending) {
  file_->SetReadPosition(start);
}

Status TextInput::Open(FileSystem& fs, const std::string& name, TextInput* input) {
  std::string contents;
  Status s = fs.ReadFile(name, &contents);
  if (s.ok()) *input = TextInput(std::move(contents));
  return s;
}

int TextInput::Peek() {
  if (pos_ < buffer_.size() || Refill()) return static_cast<unsigned char>(buffer_[pos_]);
  return -1;
}

bool TextInput::Refill() {
  if (!file_ || !status_.ok() || (file_left_ == 0 && ending_.empty())) return false;
  // The bytes before the read position are done with; what follows it is the start of a field
  // that runs on into the next piece.
  buffer_.erase(0, pos_);
  base_ += static_cast<int64_t>(pos_);
  pos_ = 0;
  // Grown for one long field, the buffer goes back to its usual size once that field is read.
  if (buffer_.capacity() > 4 * kReadChunkSize && buffer_.size() < kReadChunkSize)
    buffer_.shrink_to_fit();
  if (file_left_ == 0) {
    buffer_ += ending_;
    ending_.clear();
    return true;
  }
  size_t want = static_cast<size_t>(std::min<int64_t>(file_left_, kReadChunkSize));
  size_t old = buffer_.size();
  buffer_.resize(old + want);
  std::string_view got;
  Status s = file_->Read(want, &got, buffer_.data() + old);
  // The end of the data was measured when the file was opened; a file that no longer reaches it
  // has been changed by someone else, and what was measured does not hold.
  if (s.ok() && got.size() < want)
    s = Status::Error(name_, Cause(Errors().shorter_than_when_opened));
  if (!s.ok()) {
    buffer_.resize(old);
    status_ = s;
    return false;
  }
  if (got.data() != buffer_.data() + old) std::memmove(buffer_.data() + old, got.data(), want);
  file_left_ -= static_cast<int64_t>(want);
  return true;
}

size_t TextInput::ScanToEnd(bool comma) {
  size_t scanned = 0;
  for (;;) {
    const char* begin = buffer_.data() + pos_;
    const char* end = buffer_.data() + buffer_.size();
    const char* stop = FindFieldEnd(begin + scanned, end, comma);
    scanned = static_cast<size_t>(stop - begin);
    if (stop < end || !Refill()) return scanned;
  }
}

void TextInput::ConsumeLineEnd() {
  int c = Peek();
  if (c == '\r') {
    ++pos_;
    if (Peek() == '\n') ++pos_;
  } else if (c == '\n') {
    ++pos_;
  }
}

void TextInput::SkipLineEnds() {
  for (int c = Peek(); c == '\r' || c == '\n'; c = Peek()) ++pos_;
}

bool TextInput::ReadField(std::string* field) {
  size_t pos = pos_;
  if (TakeFieldInBuffer(buffer_.data(), buffer_.data() + buffer_.size(), &pos, field)) {
    pos_ = pos;
    return status_.ok();
  }
  return ReadFieldAtTheEdge(field);
}

bool TextInput::ReadFields(std::string* fields, int count) { return ReadFieldsInto(fields, count); }

bool TextInput::SkipFields(int count) { return ReadFieldsInto(SkippedFields(), count); }

template <class Fields>
bool TextInput::ReadFieldsInto(Fields fields, int count) {
  // The position is kept in a local while the buffer serves: a field's bytes, written through
  // a char pointer, might be the position's for all the compiler knows, which would make it
  // store and load the member around every field.
  const char* begin = buffer_.data();
  const char* end = begin + buffer_.size();
  size_t pos = pos_;
  bool readable = status_.ok();
  bool all_read = true;
  for (int i = 0; i < count; ++i) {
    if (readable) {
      // Most fields of a record are plain: short numbers and codes, and runs of empty ones.
      if constexpr (std::is_same_v<Fields, SkippedFields>)
        i += PassFieldsBeforeAQuote(begin, end, &pos, count - i);
      else
        i += TakePlainFields(begin, end, &pos, fields, i, count - i);
      if (i == count) break;
      if (TakeFieldInBuffer(begin, end, &pos, &fields[i])) continue;
    }
    pos_ = pos;
    if (!ReadFieldAtTheEdge(&fields[i])) {
      fields[i].clear();
      all_read = false;
    }
    begin = buffer_.data();
    end = begin + buffer_.size();
    pos = pos_;
    readable = status_.ok();
  }
  pos_ = pos;
  return all_read;
}

template <class Field>
bool TextInput::ReadFieldAtTheEdge(Field* field) {
  if (Peek() < 0) return false;
  while (Peek() == ' ') ++pos_;
  if (Peek() == '"') {
    ++pos_;
    size_t scanned = 0;
    for (;;) {
      const char* begin = buffer_.data() + pos_;
      const char* end = buffer_.data() + buffer_.size();
      const char* stop = FindQuote(begin + scanned, end);
      scanned = static_cast<size_t>(stop - begin);
      if (stop < end || !Refill()) break;
    }
    field->assign(buffer_.data() + pos_, scanned);
    pos_ += scanned;
    if (Peek() == '"') ++pos_;
    pos_ += ScanToEnd(true);
  } else {
    size_t length = ScanToEnd(true);
    size_t kept = length;
    while (kept > 0 && buffer_[pos_ + kept - 1] == ' ') --kept;
    field->assign(buffer_.data() + pos_, kept);
    pos_ += length;
  }
  if (Peek() == ',')
    ++pos_;
  else
    ConsumeLineEnd();
  return status_.ok();
}

bool TextInput::ReadLine(std::string* line) {
  if (Peek() < 0) return false;
  size_t length = ScanToEnd(false);
  line->assign(buffer_.data() + pos_, length);
  pos_ += length;
  ConsumeLineEnd();
  return status_.ok();
}

}  // namespace ver4conv
