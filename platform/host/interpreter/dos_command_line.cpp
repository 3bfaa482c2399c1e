// Taking a command line apart: words, quotes, redirections and pipes.
#include "platform/host/interpreter/dos_command_line.h"

#include "platform/sjis.h"

namespace ko::host {

namespace {

enum class Pending { kNone, kInput, kOutput, kAppend };

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The word being read and the stage it goes to.
struct LineReader {
  std::vector<CommandStage>* stages = nullptr;
  CommandWord word;
  bool started = false;  // a byte or a pair of quotes was read
  Pending pending = Pending::kNone;

  CommandStage& Stage() { return stages->back(); }

  void EndWord() {
    if (!started) return;
    switch (pending) {
      case Pending::kNone:
        Stage().words.push_back(word);
        break;
      case Pending::kInput:
        Stage().input = word;
        Stage().has_input = true;
        break;
      case Pending::kOutput:
      case Pending::kAppend:
        Stage().output = word;
        Stage().has_output = true;
        Stage().append = pending == Pending::kAppend;
        break;
    }
    pending = Pending::kNone;
    word = CommandWord();
    started = false;
  }
};

}  // namespace

bool CommandTailText(const std::string& tail, std::string* text) {
  size_t i = 0;
  while (i < tail.size() && IsBlank(tail[i])) ++i;
  if (tail.size() < i + 2 || tail[i] != '/' || (tail[i + 1] != 'C' && tail[i + 1] != 'c')) return false;
  std::string rest = tail.substr(i + 2);
  if (!rest.empty() && rest.back() == '\n') rest.pop_back();
  if (!rest.empty() && rest.back() == '\r') rest.pop_back();
  *text = rest;
  return true;
}

bool ParseCommandLine(const std::string& line, std::vector<CommandStage>* stages, std::string* error) {
  stages->assign(1, CommandStage());
  LineReader r;
  r.stages = stages;
  bool in_quotes = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\0' || c == '\r' || c == '\n') {
      *error = "the command holds a control character (NUL, CR or LF) that would cut it";
      return false;
    }
    if (IsLeadByte(uint8_t(c)) && i + 1 < line.size()) {
      r.word.text += c;
      r.word.text += line[++i];
      r.started = true;
    } else if (c == '"') {
      in_quotes = !in_quotes;
      r.word.quoted = r.started = true;
    } else if (in_quotes) {
      r.word.text += c;
    } else if (IsBlank(c)) {
      r.EndWord();
    } else if (c == '>' || c == '<' || c == '|') {
      r.EndWord();
      if (r.pending != Pending::kNone) {
        *error = "a redirection names no file";
        return false;
      }
      if (c == '|') {
        if (r.Stage().words.empty()) {
          *error = "a '|' has no program before it";
          return false;
        }
        stages->push_back(CommandStage());
      } else if (c == '<') {
        r.pending = Pending::kInput;
      } else if (i + 1 < line.size() && line[i + 1] == '>') {
        r.pending = Pending::kAppend;
        ++i;
      } else {
        r.pending = Pending::kOutput;
      }
    } else {
      r.word.text += c;
      r.started = true;
    }
  }
  r.EndWord();
  if (r.pending != Pending::kNone) {
    *error = "a redirection names no file";
    return false;
  }
  if (r.Stage().words.empty()) {
    if (stages->size() > 1) {
      *error = "a '|' has no program after it";
      return false;
    }
    if (r.Stage().has_input || r.Stage().has_output) {
      *error = "a redirection without a program";
      return false;
    }
    stages->clear();
  }
  return true;
}

}  // namespace ko::host
