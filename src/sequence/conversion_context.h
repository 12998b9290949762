// What the conversions of one run share: the destination folder they work in, the one source
// reader, and the line counter of the file being converted.
#pragma once

#include <string>

#include "platform/file_system.h"
#include "textio/source_reader.h"

namespace ver4conv {

struct ConversionContext {
  ConversionContext(FileSystem& file_system, std::string target_folder)
      : fs(file_system), reader(file_system), TargetFolder(std::move(target_folder)) {}

  // The full name of a file of the data set.
  std::string PathOf(const std::string& file_name) const { return TargetFolder + "\\" + file_name; }

  FileSystem& fs;
  SourceReader reader;
  // The validated destination folder, without its final "\".
  std::string TargetFolder;
  // The record number written as the first item of an old-release line.
  int LineCounter = 0;
};

}  // namespace ver4conv
