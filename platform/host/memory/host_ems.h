// Expanded memory of the host edition: a manager that answers the INT 67h
// calls of the shared history (status, page frame, search for a named
// handle, map a page) with one named handle, "VANEHIS$", whose one 16 KB
// page is a file. The handle exists when its file exists, and a missing
// file is made, empty, when the handle is looked for. Whatever the program
// writes into the mapped page is in the file at once, so it stays however
// the program ends; the file is replaced whole each time.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

namespace ko::host {

class FileEms {
 public:
  enum : uint16_t { kFrameSeg = 0xE000, kHandle = 1 };
  enum : int { kPhysicalPages = 4 };

  // memory: the linear real-mode memory the page frame lies in. page_file:
  // the file of the handle's page; empty: no manager at all.
  FileEms(uint8_t* memory, std::string page_file);

  bool Installed() const { return !file_.empty(); }
  const std::string& PageFile() const { return file_; }

  // INT 67h; each returns AH.
  uint8_t Status();
  uint8_t PageFrame(uint16_t* seg);
  uint8_t FindNamedHandle(const char* name8, uint16_t* handle);
  uint8_t Map(uint8_t physical, uint16_t logical, uint16_t handle);

  // The program wrote the linear bytes [lin, lin + n): a change to the
  // mapped page goes to the file.
  void Written(uint32_t lin, uint32_t n);

 private:
  uint8_t* Frame(int physical) const;

  uint8_t* mem_;
  std::string file_;
  int mapped_ = -1;             // the physical page the page is mapped at
  std::vector<uint8_t> saved_;  // the page as the file holds it
};

}  // namespace ko::host
