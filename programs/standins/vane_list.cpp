#include "programs/standins/vane_list.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "programs/standins/standin_process.h"
#include "programs/standins/tag_entries.h"
#include "programs/standins/vane_jump.h"

namespace ko::host {
namespace {

// The position (from 1) fzf's cursor starts on: a hit, never a separator;
// the first at or after from_line when it is given, else the first not yet
// visited, else the one last jumped to.
size_t StartPosition(const std::vector<TagEntry>& entries, long from_line, long last) {
  size_t fresh = 0, jumped = 0, after = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TagEntry& e = entries[i];
    if (!e.hit || e.header) continue;
    if (!after && from_line > 0 && e.line >= from_line) after = i + 1;
    if (!fresh && !e.visited) fresh = i + 1;
    if (e.line == last) jumped = i + 1;
  }
  if (after) return after;
  if (fresh) return fresh;
  return jumped ? jumped : 1;
}

std::string TempFile(const char* stem) {
  const char* tmp = getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "-XXXXXX";
  int fd = mkstemp(path.data());
  if (fd < 0) return std::string();
  close(fd);
  return path;
}

// One round of fzf: the line chosen, 0 when the user left. *query is the
// text typed in the round before, and the one typed in this round after.
long ChooseWithFzf(const std::string& tag_host, const std::vector<TagEntry>& entries, size_t position,
                   std::string* query) {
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
    code = RunAndWait(
        {"fzf", "--ansi", "--no-sort", "--layout=reverse", "--delimiter=\t", "--with-nth=2..",
         "--prompt=" + name + "> ", "--print-query", "--query=" + *query,
         "--header=Enter: jump to the entry, Esc: leave", "--bind=load:pos(" + std::to_string(position) + ")"},
        &error, fileno(in), fileno(out));
  }
  if (in) fclose(in);
  if (out) fclose(out);
  std::string picked;
  ReadWholeFile(out_path, &picked);
  unlink(in_path.c_str());
  unlink(out_path.c_str());
  if (code < 0) fprintf(stderr, "vane: %s\n", error.c_str());
  if (code != 0) return 0;
  // The query on the first line, the chosen entry on the second.
  size_t end = picked.find('\n');
  if (end == std::string::npos) return 0;
  *query = picked.substr(0, end);
  return atol(picked.c_str() + end + 1);
}

// One round of the numbered prompt: the line typed, 0 when the user left.
long ChooseAtPrompt(const std::vector<TagEntry>& entries) {
  const bool colour = isatty(1);
  for (const TagEntry& e : entries)
    printf("%6ld %s%s\n", e.line, colour ? e.shown.c_str() : e.plain.c_str(), colour ? "\x1b[0m" : "");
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
  long from_line = first_line;
  bool jumped = false;
  std::string query;
  for (;;) {
    std::string bytes;
    if (!ReadWholeFile(tag_host, &bytes)) {
      fprintf(stderr, "vane: cannot read %s\n", tag_host.c_str());
      return 1;
    }
    std::vector<TagEntry> entries = ReadTagEntries(bytes);
    if (entries.empty()) {
      fprintf(stderr, "vane: %s holds no entries\n", tag_host.c_str());
      return 0;
    }
    long line =
        fzf ? ChooseWithFzf(tag_host, entries, StartPosition(entries, from_line, LastJumped(tag_host, entries)), &query)
            : ChooseAtPrompt(entries);
    if (line <= 0) return 0;
    // The jumper's banner once, above the first jump only.
    JumpTo(tag_host, line, jumped);
    jumped = true;
    from_line = 0;
  }
}

}  // namespace ko::host
