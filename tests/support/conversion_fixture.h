// A data set in a temporary folder (C:\OUT) with a conversion context on it, for the tests of
// single conversions.
#pragma once

#include <gtest/gtest.h>

#include "conversions/conversion_context.h"
#include "support/test_folder.h"

namespace ver4conv::testing {

class ConversionTest : public ::testing::Test {
 protected:
  ConversionTest() { folder_.MakeFolder("OUT"); }

  // Writes a Ver4 file of the data set: `lines` each followed by CR LF, in Shift-JIS.
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += S(line.c_str()) + "\r\n";
    folder_.Write("OUT/" + name, bytes);
  }
  // The lines an old-release file should hold, in Shift-JIS with CR LF.
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += S(line.c_str()) + "\r\n";
    return bytes;
  }
  std::string Output(const std::string& name) { return folder_.Read("OUT/" + name); }
  bool Has(const std::string& name) { return folder_.Has("OUT/" + name); }

  TestFolder folder_;
  SoilDictionaries dictionaries_;
  ConversionContext ctx_{folder_.fs(), "C:\\OUT", dictionaries_};
};

}  // namespace ver4conv::testing
