// A command line taken apart as the DOS command interpreter reads it:
// words split at blanks and tabs, double quotes grouping, '>', '>>' and
// '<' redirecting, '|' joining programs. Nothing else is special.
#pragma once
#include <string>
#include <vector>

namespace ko::host {

struct CommandWord {
  std::string text;     // quotes taken away
  bool quoted = false;  // a double quote stood in it: passed as written
};

// One program of a line: its words (the first names it) and where its
// standard streams go.
struct CommandStage {
  std::vector<CommandWord> words;
  bool has_input = false, has_output = false;  // '<', '>' or '>>' given
  CommandWord input, output;
  bool append = false;  // ">>": output is added to the end of the file
};

// The text of a command tail "/C TEXT" or "/c TEXT" (blanks may stand
// before the "/C"), one line end after it dropped. False when the tail
// does not begin so.
bool CommandTailText(const std::string& tail, std::string* text);

// The programs of a line, in order. False with *error when the line holds
// a control byte that would cut it (NUL, CR, LF), a redirection without
// its file, or a '|' with no program on one side. An empty line gives no
// program.
bool ParseCommandLine(const std::string& line, std::vector<CommandStage>* stages, std::string* error);

}  // namespace ko::host
