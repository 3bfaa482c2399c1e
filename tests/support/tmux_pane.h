// One tmux server of a test's own with one 80x25 pane (TERM=xterm, UTF-8):
// a script runs in it, the test types into it and reads it back, waiting on
// what it shows or on a file the script writes, never a fixed time.
#pragma once
#include <functional>
#include <string>

namespace ko::test {

class TmuxPane {
 public:
  // socket: a path in the test's own folder.
  explicit TmuxPane(const std::string& socket);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  static bool Available();
  // Runs `sh script` in a new pane whose working directory is dir.
  void Start(const std::string& dir, const std::string& script);
  std::string Screen() const;
  // tmux key names ("Enter", "Escape", "Down").
  void Keys(const std::string& keys) const;
  // Text typed as it is.
  void Type(const std::string& text) const;
  // Waits (at most 20 s) until the pane shows text: true when it did.
  bool WaitForText(const std::string& text, std::string* screen = nullptr) const;

 private:
  std::string tmux_;
};

// Waits (at most 20 s) until pred() holds: true when it did.
bool WaitUntil(const std::function<bool()>& pred);

}  // namespace ko::test
