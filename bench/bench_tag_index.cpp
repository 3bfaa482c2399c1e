// The line index of a 1 MB tag file of 8,190 line feeds, built by the jump's
// own scan on the simulated machine (file reads, entries into far memory,
// the fix-up test, the sections test, the cache written) and taken from its
// cache, against a bare memchr count of the line feeds of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "bench/bench_tag_file.h"
#include "base/context.h"
#include "jumper/tag_index.h"
#include "platform/sim/sim_platform.h"

namespace {

const char kTag[] = "C:\\BENCH.TAG";
const char kCache[] = "C:\\TMP\\BENCH.KOJ";

void BM_MemchrCount(benchmark::State& state) {
  const std::string tag = BenchTagFile();
  for (auto _ : state) {
    size_t count = 0;
    for (const char* p = tag.data(), *end = p + tag.size();
         (p = static_cast<const char*>(memchr(p, '\n', size_t(end - p)))); ++p)
      ++count;
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(tag.size()));
}

void IndexRuns(benchmark::State& state, bool cached) {
  ko::sim::SimPlatform sim;
  const std::string tag = BenchTagFile();
  sim.PutFile(kTag, tag);
  std::filesystem::create_directories(sim.HostPath("C:\\TMP"));
  auto c = std::make_unique<ko::Ctx>();
  c->platform = &sim;
  strcpy(c->settings.TempDir, "C:\\TMP\\");
  ko::TagFile t;
  auto index = [&] {
    sim.Run([&] {
      ko::OpenTagIndex(*c, t, kTag);
      ko::ReleaseTagFile(*c, t);
    });
  };
  index();
  for (auto _ : state) {
    if (!cached) {
      state.PauseTiming();
      sim.PutFile(kCache, "");
      state.ResumeTiming();
    }
    index();
    if (t.LineCount != 8191) state.SkipWithError("unexpected LineCount");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(tag.size()));
}

void BM_IndexBuild(benchmark::State& state) { IndexRuns(state, false); }
void BM_IndexFromCache(benchmark::State& state) { IndexRuns(state, true); }

}  // namespace

BENCHMARK(BM_MemchrCount);
BENCHMARK(BM_IndexBuild);
BENCHMARK(BM_IndexFromCache);
BENCHMARK_MAIN();
