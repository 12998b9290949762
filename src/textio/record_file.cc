/*
 * Cuts a file, read whole, into equal records, from which integers are decoded at offsets whose
 * bytes must all lie inside the record.
 */
#include "textio/record_file.h"

namespace ver4conv {

Status ReadRecordFile(FileSystem& fs, const std::string& name, size_t length,
                      std::vector<std::string>* records) {
  std::string contents;
  Status s = fs.ReadFile(name, &contents);
  if (!s.ok()) return s;
  records->clear();
  // `length` must be above 0, or `pos` would never advance.
  for (size_t pos = 0; pos + length <= contents.size(); pos += length)
    records->push_back(contents.substr(pos, length));
  return Status::Ok();
}

int16_t Int16At(std::string_view record, size_t offset) {
  uint16_t v = static_cast<uint8_t>(record[offset]) |
               static_cast<uint16_t>(static_cast<uint8_t>(record[offset + 1]) << 8);
  return static_cast<int16_t>(v);
}

int32_t Int32At(std::string_view record, size_t offset) {
  uint32_t v = 0;
  // Without the uint8_t cast, a byte from 0x80 up could sign-extend over higher ones; FE FF FF FF
  // gives -2.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(record[offset + i]);
  return static_cast<int32_t>(v);
}

}  // namespace ver4conv
