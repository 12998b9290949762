// The window's results dialog after a run that gave 1,000,000 notices: from the run's notices to
// a dialog on the screen, painted once. It must come up in under half a second, and hold within
// a few MB of what the run held: the rows are the model's, made only as they come into sight.
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include <QApplication>
#include <QListView>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/form/run_results.h"
#include "app/window/results_dialog.h"
#include "bench/peak_memory.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "ver4conv_window_bench";
  static char* argv[] = {name, nullptr};
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

int64_t ResidentBytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

// What a run of a large data set says: numbers cut in X5.TXT and X14.TXT, texts cut in
// X12.TXT, in the proportions of a real data set gone wrong.
std::vector<std::string> RunNotices(int count) {
  std::vector<std::string> notices;
  notices.reserve(count);
  const std::string record = Sjis("件目: 数値「"),
                    cut = Sjis("」が7桁を超えるため、先頭の文字を切り捨てました。");
  const std::string text =
      Sjis("件目: 文字列が300バイトを超えるため、超えた部分を切り捨てました。");
  for (int i = 0; i < count; ++i) {
    const char* file = i % 3 == 0 ? "X5.TXT " : i % 3 == 1 ? "X14.TXT " : "X12.TXT ";
    if (i % 3 == 2)
      notices.push_back(file + std::to_string(i + 1) + text);
    else
      notices.push_back(file + std::to_string(i + 1) + record + std::to_string(100000000 + i) +
                        cut);
  }
  return notices;
}

void ResultsDialogOpens(benchmark::State& state) {
  QApplication& app = Application();
  const std::vector<std::string> run = RunNotices(static_cast<int>(state.range(0)));
  {
    // Once before measuring: Qt's fonts and styles are loaded when the first window opens.
    RunResults warm_up({}, {}, RunNotices(10));
    ResultsDialog dialog(
        warm_up, "/tmp", [](const std::string&) { return Status::Ok(); }, nullptr);
    dialog.show();
    app.processEvents();
  }
  double slowest = 0;
  int64_t most_above_run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> notices = run;  // the run's own list, which the results take over
    int64_t before = ResidentBytes();
    bench::ResetPeakMemory();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    RunResults results({}, {}, std::move(notices));
    ResultsDialog dialog(
        results, "/tmp", [](const std::string&) { return Status::Ok(); }, nullptr);
    dialog.show();
    dialog.list()->viewport()->repaint();
    app.processEvents();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    slowest = std::max(slowest, seconds);
    int64_t peak = bench::PeakMemoryBytes();
    if (peak > 0) most_above_run = std::max(most_above_run, peak - before);
    dialog.close();
    state.ResumeTiming();
  }
  state.counters["slowest_s"] = slowest;
  state.counters["MB_above_run"] = static_cast<double>(most_above_run) / (1024.0 * 1024.0);
  // The bound a person notices: a dialog that takes longer feels like a hang.
  if (slowest >= 0.5) state.SkipWithError("the results dialog took half a second or more");
}
BENCHMARK(ResultsDialogOpens)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ver4conv
