// Large data sets of our own for the benchmarks, shaped like the bundled example: a Ver4 source
// folder whose X1.TXT has the asked number of layers and whose other record files grow alike,
// the Ver4 pattern folder of the example, an old pattern folder whose three soil dictionaries
// hold the asked number of entries, and a system folder whose settings name both pattern folders.
#pragma once

#include <filesystem>
#include <string>

namespace ver4conv::bench {

struct DataSetShape {
  int layers = 1000;
  int dictionary_entries = 1000;
  // One layer in this many brings a soil term that no dictionary holds yet.
  int layers_per_new_term = 100;
};

// The folders under the root, as the native file system names them.
struct DataSetFolders {
  std::filesystem::path root, site, old_patterns, system;
};

// Lays the data set out under `root` (which it empties first). Returns an empty string on
// success, else what went wrong.
std::string GenerateDataSet(const std::filesystem::path& root, const DataSetShape& shape,
                            DataSetFolders* folders);

// Lays out the bundled example itself, with its own dictionaries, under `root`.
std::string LayOutExample(const std::filesystem::path& root, DataSetFolders* folders);

// Reads or writes a whole file as bytes.
std::string ReadBytes(const std::filesystem::path& path);
bool WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace ver4conv::bench
