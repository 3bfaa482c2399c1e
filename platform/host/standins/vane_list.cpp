#include "platform/host/standins/vane_list.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/host/standins/standin_paths.h"
#include "platform/host/standins/standin_process.h"
#include "platform/host/standins/tag_entries.h"

namespace ko::host {
namespace {

bool ReadAll(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
}

// The jump to one line of the tag file, through the launcher beside us.
void Jump(const std::string& tag_host, long line) {
  std::string dir = OwnFolder();
  std::string error;
  if (RunAndWait({dir + "/launcher", "--run", dir + "/kojrun", tag_host, std::to_string(line)}, &error) < 0)
    fprintf(stderr, "vane: %s\n", error.c_str());
}

// The position (from 1) of the entry at or after a tag file line.
size_t PositionOf(const std::vector<TagEntry>& entries, long line) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].line >= line) return i + 1;
  }
  return entries.empty() ? 1 : entries.size();
}

std::string TempFile(const char* stem) {
  const char* tmp = getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "-XXXXXX";
  int fd = mkstemp(path.data());
  if (fd < 0) return std::string();
  close(fd);
  return path;
}

// One round of fzf: the line chosen, 0 when the user left.
long ChooseWithFzf(const std::string& tag_host, const std::vector<TagEntry>& entries, long at) {
  std::string in_path = TempFile("vane-list"), out_path = TempFile("vane-pick");
  if (in_path.empty() || out_path.empty()) return 0;
  {
    std::ofstream in(in_path, std::ios::binary);
    for (const TagEntry& e : entries) in << e.line << '\t' << e.shown << '\n';
  }
  FILE* in = fopen(in_path.c_str(), "rb");
  FILE* out = fopen(out_path.c_str(), "wb");
  std::string error;
  int code = -1;
  if (in && out) {
    std::string name = tag_host.substr(tag_host.rfind('/') + 1);
    code = RunAndWait({"fzf", "--ansi", "--no-sort", "--layout=reverse", "--delimiter=\t",
                       "--with-nth=2..", "--prompt=" + name + "> ",
                       "--header=Enter: jump to the entry, Esc: leave",
                       "--bind=load:pos(" + std::to_string(PositionOf(entries, at)) + ")"},
                      &error, fileno(in), fileno(out));
  }
  if (in) fclose(in);
  if (out) fclose(out);
  std::string picked;
  ReadAll(out_path, &picked);
  unlink(in_path.c_str());
  unlink(out_path.c_str());
  if (code < 0) fprintf(stderr, "vane: %s\n", error.c_str());
  if (code != 0) return 0;
  return atol(picked.c_str());
}

// One round of the numbered prompt: the line typed, 0 when the user left.
long ChooseAtPrompt(const std::vector<TagEntry>& entries) {
  for (const TagEntry& e : entries) printf("%6ld %s\x1b[0m\n", e.line, e.shown.c_str());
  for (;;) {
    printf("Line to jump to (Enter: leave): ");
    fflush(stdout);
    char buf[64];
    if (!fgets(buf, sizeof buf, stdin)) return 0;
    char* end;
    long line = strtol(buf, &end, 10);
    if (end == buf) return 0;
    for (const TagEntry& e : entries) {
      if (e.line == line) return line;
    }
    printf("No entry at line %ld.\n", line);
  }
}

}  // namespace

int ShowTagList(const std::string& tag_host, long first_line) {
  const char* no_fzf = getenv("KO_NO_FZF");
  bool fzf = !(no_fzf && *no_fzf) && ProgramExists("fzf") && isatty(0);
  long at = first_line;
  for (;;) {
    std::string bytes;
    if (!ReadAll(tag_host, &bytes)) {
      fprintf(stderr, "vane: cannot read %s\n", tag_host.c_str());
      return 1;
    }
    std::vector<TagEntry> entries = ReadTagEntries(bytes);
    if (entries.empty()) {
      fprintf(stderr, "vane: %s holds no entries\n", tag_host.c_str());
      return 0;
    }
    long line = fzf ? ChooseWithFzf(tag_host, entries, at) : ChooseAtPrompt(entries);
    if (line <= 0) return 0;
    Jump(tag_host, line);
    at = line;
  }
}

}  // namespace ko::host
