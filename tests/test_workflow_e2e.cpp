// The whole workflow of the host edition in a real terminal: the search
// dialog typed in a tmux pane and finished with Enter, `launcher --run`
// running the chain it leaves: `ko` writes the tag file, KOJRUN prepares
// it, VANE lists it (through fzf); Enter on a hit jumps there, opening the
// editor (a stub that writes its arguments), and the list comes back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/skip.h"
#include "support/tmux_pane.h"
#include "test_host_support.h"

namespace ko::test {
namespace {

using host::test::HostFile;
using host::test::PutHostFile;
using host::test::ShellQuote;

const char kSearchTitle[] = "\xE6\xA4\x9C\xE7\xB4\xA2\xE6\x96\x87\xE5\xAD\x97\xE5\x88\x97";  // 検索文字列
const char kFilesTitle[] = "\xE6\xA4\x9C\xE7\xB4\xA2\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB";  // 検索ファイル
const char kOptionsTitle[] =
    "\xE8\xB5\xB7\xE5\x8B\x95\xE3\x82\xAA\xE3\x83\x97\xE3\x82\xB7\xE3\x83\xA7\xE3\x83\xB3";  // 起動オプション
const char kVisitedSign[] = "\xE2\x9C\x93";                                                  // the list's check mark
const char kStub[] = "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"$EDIT_LOG\"\n";

class Workflow : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxPane::Available()) KO_CANNOT_RUN("tmux is not installed");
    if (system("command -v fzf >/dev/null 2>&1") != 0) KO_CANNOT_RUN("fzf is not installed");
    PutHostFile(root / "TMP/.keep", "");
    PutHostFile(root / "BIN/edit", kStub);
    std::filesystem::permissions(root / "BIN/edit", std::filesystem::perms::owner_all);
    PutHostFile(root / "SRC/main.c", "int main(void)\n{\n  hello(plain);\n}\n");
    PutHostFile(root / "SRC/A;B.C", "hello semicolon\n");
    PutHostFile(root / "SRC/$(X).C", "/* nothing */\nhello dollar\n");
  }

  // The pane: in C:\SRC, the launcher runs kojrun; the exit code lands in
  // exit.txt afterwards.
  void Start() {
    std::string script =
        "env TERM=xterm DOSDRIVE_C=" + ShellQuote(root.path()) +
        " TMP='C:\\TMP' VISUAL=" + ShellQuote(root / "BIN/edit") + " EDIT_LOG=" + ShellQuote(root / "edit.log") + " " +
        ShellQuote(std::string(KO_BUILD_DIR) + "/launcher") + " --run " +
        ShellQuote(std::string(KO_BUILD_DIR) + "/kojrun") + "\n" + "echo $? > " + ShellQuote(root / "exit.tmp") +
        " && mv " + ShellQuote(root / "exit.tmp") + " " + ShellQuote(root / "exit.txt") + "\n" + "exec sleep 600\n";
    PutHostFile(root / "run.sh", script);
    pane.Start(root / "SRC", root / "run.sh");
  }

  void Expect(const std::string& text) {
    std::string s;
    EXPECT_TRUE(pane.WaitForText(text, &s)) << "the pane never showed " << text << ":\n" << s;
  }

  // Picks the list's entry holding the word (fzf's exact-match query, the
  // one kept from the round before cleared) and waits for the editor stub
  // to have been run once more. The list comes back after each jump, so the
  // clear is sent again until the prompt shows no query: one sent while fzf
  // still starts would be lost.
  void Pick(const std::string& word, size_t runs) {
    EXPECT_TRUE(WaitUntil([&] {
      pane.Keys("C-u");
      std::string screen = pane.Screen();
      std::string top = screen.substr(0, screen.find('\n'));
      return top.rfind("KOTMP.TAG>", 0) == 0 && top.find_first_not_of(' ', 10) == std::string::npos;
    })) << pane.Screen();
    Expect(word);
    pane.Type("'" + word);
    Expect("1/");  // fzf counts one match
    pane.Keys("Enter");
    EXPECT_TRUE(WaitUntil([&] { return EditorRuns() >= runs; })) << pane.Screen();
  }

  size_t EditorRuns() {
    std::string log = HostFile(root / "edit.log");
    size_t n = 0;
    for (size_t at = log.find("[+"); at != std::string::npos; at = log.find("[+", at + 1)) ++n;
    return n;
  }

  host::test::TempFolder root;
  TmuxPane pane{root / "tmux.sock"};
};

TEST_F(Workflow, SearchDialogToTheEditorAtTheHitAndBackToTheList) {
  Start();
  Expect(kSearchTitle);
  pane.Type("hello");
  Expect("hello");
  pane.Keys("Enter");
  Expect(kFilesTitle);
  pane.Type("*.C");
  Expect("*.C");
  pane.Keys("Enter");
  Expect(kOptionsTitle);
  pane.Keys("Enter");

  // The list of the tag file that ko wrote and KOJRUN prepared.
  Expect("Enter: jump to the entry");
  Pick("semicolon", 1);
  Expect(kVisitedSign);  // the list, read again, shows the visited hit
  Pick("plain", 2);
  Pick("dollar", 3);
  EXPECT_EQ(HostFile(root / "edit.log"), "[+1]\n[" + (root / "SRC/A;B.C") + "]\n" + "[+3]\n[" + (root / "SRC/main.c") +
                                             "]\n" + "[+2]\n[" + (root / "SRC/$(X).C") + "]\n");
  std::string tag = HostFile(root / "TMP/KOTMP.TAG");
  for (const char* hit :
       {"1: \x1b[3;33mhello\x1b[m semicolon", "3:   \x1b[3;33mhello\x1b[m(plain)", "2: \x1b[3;33mhello\x1b[m dollar"})
    EXPECT_NE(tag.find(hit), std::string::npos) << "no visited mark: " << hit << "\n" << tag;
  EXPECT_EQ(tag.substr(tag.size() - 29), "\x1a" + std::string(28, '\n')) << "KOJRUN did not prepare it";

  Expect("dollar");
  pane.Keys("Escape");
  EXPECT_TRUE(WaitUntil([&] { return access((root / "exit.txt").c_str(), F_OK) == 0; })) << pane.Screen();
  EXPECT_EQ(HostFile(root / "exit.txt"), "0\n");
}

}  // namespace
}  // namespace ko::test
