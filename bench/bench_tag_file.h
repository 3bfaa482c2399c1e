// The benchmarks' tag file: 8,190 line feeds in about 1 MB, already given
// its end-of-file fix-up, so that indexing it never writes to it.
#pragma once
#include <cstdio>
#include <string>

inline std::string BenchTagFile() {
  std::string tag;
  char line[160];
  for (int i = 1; tag.size() < 8162 * 128; ++i) {
    int n = snprintf(line, sizeof line, "C:\\SRC\\FILE%04d.C(%d): ", i % 700, i);
    tag.append(line, size_t(n));
    tag.append(size_t(126 - n), 'x');
    tag += "\r\n";
  }
  return tag + "\x1a" + std::string(28, '\n');
}
