// Helpers of the host-backend tests: a temporary folder and file access.
#pragma once
#include <stdlib.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ko::host::test {

// A fresh folder, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = std::filesystem::temp_directory_path() / "ko-host-XXXXXX";
    path_ = mkdtemp(tmpl.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

inline void PutHostFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string HostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// s as one word of a POSIX shell command line, in single quotes.
inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command; what it wrote on standard output, and its exit code.
inline std::pair<std::string, int> RunShell(const std::string& command) {
  std::string out;
  FILE* f = popen(command.c_str(), "r");
  if (!f) return {out, -1};
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  int status = pclose(f);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Runs argv (argv[0] a path) in folder with stream fd (1 or 2) on a pseudo
// terminal and the others as they are, after setenv of each NAME=VALUE of
// env; what the terminal showed, and the exit code.
inline std::pair<std::string, int> RunOnTerminal(int fd, const std::vector<std::string>& argv,
                                                 const std::string& folder = ".",
                                                 const std::vector<std::string>& env = {}) {
  int master, slave;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {"", -1};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(slave, fd);
    close(master);
    if (chdir(folder.c_str()) != 0) _exit(125);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(126);
  }
  close(slave);
  std::string shown;
  char buf[256];
  ssize_t n;
  while ((n = read(master, buf, sizeof buf)) > 0) shown.append(buf, size_t(n));
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  return {shown, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The DOS path of an absolute host path while C: is the host root.
inline std::string DosPathOnC(const std::string& host) {
  std::string dos = "C:" + host;
  for (char& c : dos) c = c == '/' ? '\\' : (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  return dos;
}

}  // namespace ko::host::test
