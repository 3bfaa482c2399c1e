// The line index of a 1 MB tag file of 8,190 line feeds, built by the
// jump's own scan on the host platform (file reads through the DOS layer,
// entries into far memory, the fix-up test, the sections test, the cache
// written) and taken from its cache, against read() and a memchr count
// of the line feeds of the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/context.h"
#include "bench/bench_tag_file.h"
#include "jumper/tag_index.h"
#include "platform/host/host_platform.h"

namespace {

const char kTag[] = "C:\\BENCH.TAG";
const char kCache[] = "C:\\TMP\\BENCH.KOJ";

// The bench file in a folder of its own, which is drive C:.
struct BenchFolder {
  std::string root;
  BenchFolder() {
    root = std::filesystem::temp_directory_path() / "ko-bench-XXXXXX";
    if (!mkdtemp(root.data())) abort();
    std::filesystem::create_directories(root + "/TMP");
    std::ofstream(root + "/BENCH.TAG", std::ios::binary) << BenchTagFile();
  }
  ~BenchFolder() { std::filesystem::remove_all(root); }
};

void BM_ReadAndMemchr(benchmark::State& state) {
  BenchFolder folder;
  const std::string path = folder.root + "/BENCH.TAG";
  static char buf[32768];
  size_t bytes = 0;
  for (auto _ : state) {
    int fd = open(path.c_str(), O_RDONLY);
    size_t count = 0;
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
      bytes += size_t(n);
      for (const char *p = buf, *end = buf + n; (p = static_cast<const char*>(memchr(p, '\n', size_t(end - p)))); ++p)
        ++count;
    }
    close(fd);
    if (count != 8190) state.SkipWithError("unexpected line count");
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(int64_t(bytes));
}

void IndexRuns(benchmark::State& state, bool cached) {
  BenchFolder folder;
  ko::host::HostPlatform host;
  host.Files().MapDrive('C', folder.root);
  host.Files().SetCurrent(2, "");
  auto c = std::make_unique<ko::Ctx>();
  c->platform = &host;
  strcpy(c->settings.TempDir, "C:\\TMP\\");
  ko::TagFile t;
  auto index = [&] {
    ko::OpenTagIndex(*c, t, kTag);
    ko::ReleaseTagFile(*c, t);
  };
  index();
  const std::string cache = host.Files().ToHostPath(kCache);
  for (auto _ : state) {
    if (!cached) {
      state.PauseTiming();
      std::ofstream(cache, std::ios::trunc);
      state.ResumeTiming();
    }
    index();
    if (t.LineCount != 8191) state.SkipWithError("unexpected LineCount");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(BenchTagFile().size()));
}

void BM_IndexBuild(benchmark::State& state) { IndexRuns(state, false); }
void BM_IndexFromCache(benchmark::State& state) { IndexRuns(state, true); }

}  // namespace

BENCHMARK(BM_ReadAndMemchr);
BENCHMARK(BM_IndexBuild);
BENCHMARK(BM_IndexFromCache);
BENCHMARK_MAIN();
