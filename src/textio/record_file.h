// Random-access record files: records of one fixed length, fields stored one after another
// without padding, integers little-endian in two's complement.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

// The whole records of the file (a partial record at the end is not one), each `length` bytes.
Status ReadRecordFile(FileSystem& fs, const std::string& name, size_t length,
                      std::vector<std::string>* records);

int16_t Int16At(std::string_view record, size_t offset);
int32_t Int32At(std::string_view record, size_t offset);

}  // namespace ver4conv
