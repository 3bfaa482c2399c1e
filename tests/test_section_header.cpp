// The section header above every line of sectioned tag files whose line
// lengths vary, so that the header, its carriage return and line feed,
// and the lines around it fall on every side of a block edge: the header
// found is the one a line-by-line search upwards finds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "jumper/section_header.h"
#include "jumper/tag_entry.h"
#include "jumper/tag_index.h"
#include "support/tag_jump_sim.h"

namespace ko::test {
namespace {

const char kTag[] = "C:\\WORK\\RESULT.TAG";
using FileAndArchive = std::pair<std::string, std::string>;

// A tag file being written, with the file and archive each header names.
struct TagText {
  std::string bytes;
  std::map<int, FileAndArchive> headers;  // by line, from 1
  int lines = 0;

  void Line(const std::string& text, const char* end = "\r\n") {
    bytes += text + end;
    ++lines;
  }
  void Header(const std::string& text, FileAndArchive named, const char* end = "\r\n") {
    Line(text, end);
    headers[lines] = std::move(named);
  }
  // Hit lines of lengths that vary from 4 to about 300 bytes.
  void Hits(int count, int seed) {
    for (int i = 0; i < count; ++i) {
      int len = (seed * 37 + i * 53) % 300;
      Line(std::to_string(i + 1) + ": " + std::string(size_t(len), char('a' + i % 26)), i % 7 ? "\r\n" : "\n");
    }
  }
};

// The first byte of every line, from line 1, and the end of the last.
std::vector<size_t> LineStarts(const std::string& bytes) {
  std::vector<size_t> start = {0, 0};
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') start.push_back(i + 1);
  return start;
}

// The header search written out plainly: from line n upwards,
// each line's first 128 bytes (never past its end), cut at the carriage
// return, escape sequences removed; the first that begins with the
// separator is the header. 0 when there is none.
int HeaderLineAbove(const std::string& bytes, const std::vector<size_t>& start, int n) {
  for (int k = n; k >= 1; --k) {
    std::string w = bytes.substr(start[k], std::min<size_t>(128, start[k + 1] - start[k]));
    w = w.substr(0, w.find('\r'));
    std::vector<char> line(w.begin(), w.end());
    line.push_back(0);
    if (std::string(StripEscapes(line.data())).rfind(kSeparator, 0) == 0) return k;
  }
  return 0;
}

TagText Sections() {
  TagText t;
  t.Header("\x1b[36m----------------- C:\\SRC\\FIRST.C\x1b[m", {"C:\\SRC\\FIRST.C", ""});
  t.Hits(40, 1);
  t.Header("----------------- [MAIN.C << C:\\ARC\\SRC.LZH]", {"MAIN.C", "C:\\ARC\\SRC.LZH"});
  t.Hits(25, 2);
  // Lines that are no headers: a separator after other text, behind a zero
  // byte, after a carriage return, beyond the first 128 bytes, one hyphen
  // short.
  t.Line("x----------------- NOT1.C");
  t.Line(std::string("\0----------------- NOT2.C", 25));
  t.Line("\r----------------- NOT3.C");
  t.Line("\x1b[" + std::string(120, '1') + "m----------------- NOT4.C");
  t.Line("---------------- NOT5.C");
  t.Hits(30, 3);
  t.Header("----------------- [LOOSE.C]", {"[LOOSE.C]", ""}, "\n");
  t.Hits(12, 4);
  // A header longer than what is read of a line: its name is cut there.
  t.Header("----------------- " + std::string(200, 'N'), {std::string(110, 'N'), ""});
  t.Header("----------------- C:\\SRC\\NEXT.C", {"C:\\SRC\\NEXT.C", ""});
  for (int i = 0; i < 60; ++i) {
    t.Hits(i % 5, i);
    t.Header("----------------- C:\\S\\F" + std::to_string(i) + ".C", {"C:\\S\\F" + std::to_string(i) + ".C", ""},
             i % 3 ? "\r\n" : "\n");
  }
  t.Line("");
  t.Line("\r");
  t.Hits(20, 5);
  return t;
}

// The header on line 1 only, 80 KB above the last lines.
TagText OneLongSection() {
  TagText t;
  t.Header("----------------- C:\\SRC\\LONG.C", {"C:\\SRC\\LONG.C", ""});
  t.Hits(550, 6);
  return t;
}

// Lines above the first header have none.
TagText HeaderFurtherDown() {
  TagText t;
  t.Hits(30, 7);
  t.Header("----------------- C:\\SRC\\LATE.C", {"C:\\SRC\\LATE.C", ""});
  t.Hits(30, 8);
  return t;
}

// Sections of empty lines: one line further down is one byte further from
// the header, so that the lines above the jump line are cut into blocks at
// every byte of a header and of the lines next to it (its carriage return
// and line feed among them).
TagText EmptyLineSections() {
  TagText t;
  t.Header("----------------- C:\\SRC\\A.C", {"C:\\SRC\\A.C", ""});
  for (int i = 0; i < 1300; ++i) t.Line("", "\n");
  t.Header("\x1b[36m----------------- [B.C << C:\\B.LZH]\x1b[m", {"B.C", "C:\\B.LZH"});
  for (int i = 0; i < 3300; ++i) t.Line("", "\n");
  t.Header("----------------- " + std::string(140, 'C'), {std::string(110, 'C'), ""}, "\n");
  t.Line("x");
  for (int i = 0; i < 3400; ++i) t.Line("", "\n");
  return t;
}

class SectionHeader : public JumpSim {
 protected:
  // FindSectionHeader at every line of the file, against the search above.
  void EveryLine(const TagText& t) {
    PutTag(kTag, t.bytes);
    c = std::make_unique<Ctx>();
    c->platform = &sim;
    strcpy(c->settings.TempDir, "C:\\TMP\\");
    int failures = 0;
    const std::vector<size_t> starts = LineStarts(t.bytes);
    // -1: the body returned, the run did not end.
    ASSERT_EQ(sim.Run([&] {
      TagFile f;
      OpenTagIndex(*c, f, kTag);
      ASSERT_EQ(f.LineCount, t.lines + 1);
      for (int n = 1; n <= t.lines && failures < 5; ++n) {
        TagEntry e;
        strcpy(e.EntryFile, "unset");
        strcpy(e.EntryArchive, "unset");
        FindSectionHeader(*c, f, uint16_t(n), e);
        int k = HeaderLineAbove(t.bytes, starts, n);
        FileAndArchive want = k ? t.headers.at(k) : FileAndArchive{"unset", "unset"};
        if (FileAndArchive{e.EntryFile, e.EntryArchive} != want) {
          ADD_FAILURE() << "line " << n << ": " << e.EntryFile << " / " << e.EntryArchive << ", header on line " << k
                        << " names " << want.first << " / " << want.second;
          ++failures;
        }
      }
      EXPECT_FALSE(f.read_failed);
      ReleaseTagFile(*c, f);
    }),
              -1);
  }
};

TEST_F(SectionHeader, SectionsOfEveryLength) { EveryLine(Sections()); }
TEST_F(SectionHeader, OneSectionLongerThanTheWorkBuffer) { EveryLine(OneLongSection()); }
TEST_F(SectionHeader, NoHeaderAboveTheFirst) { EveryLine(HeaderFurtherDown()); }
TEST_F(SectionHeader, BlockEdgesAtEveryByteAroundTheHeader) { EveryLine(EmptyLineSections()); }

}  // namespace
}  // namespace ko::test
