#include "programs/standins/vane_editor.h"

#include <stdio.h>
#include <stdlib.h>

#include "programs/standins/standin_process.h"

namespace ko::host {

std::vector<std::string> EditorCommand(long line, const std::string& host_path) {
  std::vector<std::string> words;
  for (const char* var : {"VISUAL", "EDITOR"}) {
    const char* v = getenv(var);
    if (v && *v) {
      words = SplitWords(v);
      if (!words.empty()) break;
    }
  }
  if (words.empty()) words.push_back("vi");
  if (line > 0) {
    words.emplace_back(1, '+');
    words.back() += std::to_string(line);
  }
  words.push_back(host_path);
  return words;
}

int OpenInEditor(long line, const std::string& host_path) {
  std::string error;
  int code = RunAndWait(EditorCommand(line, host_path), &error);
  if (code < 0) {
    fprintf(stderr, "vane: %s\n", error.c_str());
    return 1;
  }
  return code;
}

}  // namespace ko::host
