// A data set in a temporary folder (C:\OUT) with a conversion context on it, for the tests of
// single conversions.
#pragma once

#include <map>
#include <string>
#include <vector>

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

// A record of 68 fields (the layout of X6.TXT and X7.TXT): field i is `values[i]`, every other
// field empty.
inline std::string Record68(const std::map<int, std::string>& values) {
  std::string line;
  for (int i = 1; i <= 68; ++i) {
    if (i > 1) line += ",";
    auto it = values.find(i);
    if (it != values.end()) line += it->second;
  }
  return line;
}

}  // namespace ver4conv::testing
