// Data sets shaped like real boring logs, for the benchmarks and for tests that want a large or
// complete data set: every Ver4 file of a data set, at the sizes real data sets reach per layer
// (X6.TXT about 156 bytes a layer, X1.TXT 34, ...), soil descriptions drawn from some 800
// compound texts (admixtures, qualities, alternations) that the dictionaries resolve, a share of
// layers bringing a base soil the dictionaries lack, and numbers of every width, a few too wide
// for their fields. The same folder, layers, seed and options give the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace ver4conv::bench {

struct GeneratedDataSetOptions {
  // The entries of each of MAJIRI.TXT, SHITU.TXT and KISHITU.TXT (at least their real ones).
  int dictionary_entries = 1000;
  // Layers in 10,000 whose soil text the dictionaries lack: a base soil of its own for each of the
  // first 1,500 of them (the range for added base soils holds 2,000), then those texts again.
  int new_terms_per_10000 = 100;
  // Numeric fields in 10,000 that are too wide for their old-release field.
  int too_wide_per_10000 = 5;
};

// Lays the data set out under `folder`, which it empties first:
//   site/           the Ver4 data set
//   patterns/ver4/  the Ver4 pattern folder of the bundled example
//   patterns/old/   the old release's pattern folder, with the generated dictionaries
//   system/         Patdat32.ini and Patdat.ini naming C:\patterns\ver4\ and C:\patterns\old\,
//                   so drive C: is to be mapped to `folder`.
// Returns an empty string on success, else what went wrong.
std::string GenerateDataSet(const std::filesystem::path& folder, int layers, uint64_t seed,
                            const GeneratedDataSetOptions& options = {});

}  // namespace ver4conv::bench
