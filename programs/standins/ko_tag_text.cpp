#include "programs/standins/ko_tag_text.h"

#include <stdio.h>
#include <sys/stat.h>
#include <time.h>

#include "base/tag_separator.h"
#include "platform/host/posix/sjis_text.h"
#include "programs/standins/ko_file_search.h"
#include "programs/standins/ko_match.h"
#include "programs/standins/tag_line_names.h"

namespace ko::host {
namespace {

const char kHitStart[] = "\x1b[7;33m";
const char kHitEnd[] = "\x1b[m";
const char kLineEnd[] = "\r\n";
// Bytes of a line shown before its match, and of a line in all: the jumper
// reads 128 bytes of a line, and the mark must lie within them.
enum : size_t { kMaxLead = 60, kLeadKept = 40, kMaxShown = 160 };
enum : size_t { kNameColumns = 8, kExtColumns = 3 };

// Control bytes would be taken for escape sequences or line ends: each
// becomes a blank, a tab stays.
std::string Printable(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char b = (unsigned char)out[i];
    if (IsLeadByte(b) && i + 1 < out.size()) {
      ++i;
    } else if ((b < 0x20 && b != '\t') || b == 0x7F) {
      out[i] = ' ';
    }
  }
  return out;
}

// The start of the character that holds byte at (Shift-JIS).
size_t CharStart(const std::string& s, size_t at) {
  size_t start = 0;
  for (size_t i = 0; i < s.size() && i <= at;) {
    start = i;
    i += IsLeadByte((unsigned char)s[i]) ? 2 : 1;
  }
  return start;
}

// The length to keep of s when it is cut at byte at: the whole text when
// it is shorter, else up to the character that holds that byte.
size_t CutAt(const std::string& s, size_t at) { return at >= s.size() ? s.size() : CharStart(s, at); }

std::string FromJapanese(const char* utf8) { return Utf8ToSjis(utf8); }

std::string ListingLine(const KoFile& f) {
  struct stat st;
  if (stat(f.host.c_str(), &st) != 0) return std::string();
  size_t slash = f.dos.rfind('\\');
  std::string folder = f.dos.substr(0, slash + 1), name = f.dos.substr(slash + 1);
  size_t dot = name.rfind('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  struct tm tm;
  time_t t = st.st_mtime;
  localtime_r(&t, &tm);
  char when[64];
  snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
           tm.tm_min);
  char size[24];
  snprintf(size, sizeof size, "%10lld", (long long)st.st_size);
  bool columns = !base.empty() && base.size() <= kNameColumns && ext.size() <= kExtColumns &&
                 base.find('.') == std::string::npos && base[0] != '-' && base[0] != '[' &&
                 name.find('(') == std::string::npos;
  if (!columns) return f.dos;
  base.resize(kNameColumns, ' ');
  ext.resize(kExtColumns, ' ');
  return base + " " + ext + " " + size + "  " + when + "  " + folder;
}

}  // namespace

std::string HitLine(long n, const std::string& sjis_line, const std::string& needle, bool fold_case) {
  std::string text = Printable(sjis_line);
  size_t at = FindText(text, needle, Encoding::kSjis, fold_case);
  std::string head = std::to_string(n) + ": ";
  if (at == std::string::npos) {
    // The match did not survive the conversion: the number carries the mark.
    head = kHitStart + std::to_string(n) + kHitEnd + ": ";
    return head + text.substr(0, CutAt(text, kMaxShown));
  }
  size_t from = at > kMaxLead ? CharStart(text, at - kLeadKept) : 0;
  size_t end = CutAt(text, from + kMaxShown);
  if (end < at + needle.size()) end = at + needle.size();
  return head + text.substr(from, at - from) + kHitStart + text.substr(at, needle.size()) + kHitEnd +
         text.substr(at + needle.size(), end - at - needle.size());
}

std::string SectionLine(const std::string& dos) { return kSeparator + dos + kLineEnd; }

// The total line: "---------- 合計 N" and what was counted.
std::string TotalLine(size_t n, const std::string& what, bool cut) {
  // Appended piece by piece: g++ 12 at -O3 warns of "x" + std::string.
  std::string total = "---------- ";
  total += FromJapanese("合計");
  total += ' ';
  total += std::to_string(n);
  total += ' ';
  total += what;
  if (cut) {
    total += ' ';
    total += FromJapanese("以下省略");
  }
  total += kLineEnd;
  return total;
}

std::string SearchTotalLine(size_t hits, size_t files, bool cut) {
  std::string what = FromJapanese("件");
  what += " (";
  what += std::to_string(files);
  what += ' ';
  what += FromJapanese("ファイル");
  what += ')';
  return TotalLine(hits, what, cut);
}

std::string ListingTotalLine(size_t files, bool cut) { return TotalLine(files, FromJapanese("ファイル"), cut); }

KoResult BuildTagText(const KoRequest& req, const std::vector<KoFile>& files) {
  KoResult r;
  size_t lines = 0;
  FileSearch what{req.text, SjisToUtf8(req.text), req.fold_case, false};
  for (const KoFile& f : files) {
    if (!TagLineCanName(f.host, f.dos)) {
      ++r.unnamable;
      continue;
    }
    if (lines >= kMaxTagLines) {
      r.cut = true;
      break;
    }
    if (req.names || req.text.empty()) {
      std::string name = f.dos.substr(f.dos.rfind('\\') + 1);
      if (!req.text.empty() && FindText(name, req.text, Encoding::kSjis, true) == std::string::npos) continue;
      std::string line = ListingLine(f);
      if (line.empty()) continue;
      r.tag += line + kLineEnd;
      ++lines;
      ++r.hits;
      continue;
    }
    std::vector<LineHit> hits;
    std::string error;
    what.take_binary = f.named;
    // Room for the file's header and its hits.
    size_t room = kMaxTagLines - lines - 1;
    if (SearchFile(f.host, what, room, &hits, &r.cut, &error) == SearchOutcome::kFailed) {
      r.unreadable.push_back(f.host + ": " + error);
      continue;
    }
    if (!hits.empty()) {
      r.tag += SectionLine(f.dos);
      ++lines;
      ++r.files;
    }
    for (const LineHit& h : hits) r.tag += HitLine(h.number, h.sjis, req.text, req.fold_case) + kLineEnd;
    lines += hits.size();
    r.hits += hits.size();
    if (r.cut) break;
  }
  std::string total =
      req.names || req.text.empty() ? ListingTotalLine(r.hits, r.cut) : SearchTotalLine(r.hits, r.files, r.cut);
  r.tag += total;
  return r;
}

void ReportLeftOut(const char* program, size_t unnamable, bool cut) {
  if (unnamable)
    fprintf(stderr, "%s: %zu files left out: a tag line cannot name them (a blank, a control byte or a backslash)\n",
            program, unnamable);
  if (cut) fprintf(stderr, "%s: stopped at %zu lines, the most a tag file may hold\n", program, size_t(kMaxTagLines));
}

}  // namespace ko::host
