// The simulated PC-9800's Shift-JIS <-> JIS X 0208 mapping, built once from
// iconv (CP932 to EUC-JP) rather than computed, so that a fault in the
// program's own conversion shows against it. Pairs that CP932 or EUC-JP
// do not hold (the PC-9800 rows 2Ch and 2Dh, the user-defined row 77h and
// other rows outside JIS X 0208) take the code of the same trail byte under
// a lead byte iconv knows, moved by the two rows each lead byte apart; so
// do the few that CP932 maps to a duplicate in another row.
#include <iconv.h>

#include <array>
#include <cstdint>

#include "platform/sim/sim_text_screen.h"
#include "platform/sjis.h"

namespace ko::sim {
namespace {

bool IsTrail(unsigned l) { return l >= 0x40 && l <= 0xFC && l != 0x7F; }
// Lead bytes in order, two JIS rows each.
int LeadIndex(unsigned h) { return h <= 0x9F ? int(h - 0x81) : int(h - 0xE0 + 31); }

// Lead bytes of the JIS level-1 kanji rows, all of whose pairs iconv maps.
const uint8_t kReferenceLeads[] = {0x89, 0x8A, 0x8B, 0x8C};

struct Tables {
  std::array<uint16_t, 0x10000> to_jis{};
  std::array<uint16_t, 0x10000> to_sjis{};

  static uint16_t ViaIconv(iconv_t cd, unsigned h, unsigned l) {
    char in[2] = {char(h), char(l)};
    unsigned char out[4] = {};
    char* src = in;
    char* dst = reinterpret_cast<char*>(out);
    size_t src_left = 2, dst_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == size_t(-1) || sizeof out - dst_left != 2) return 0;
    if (out[0] < 0xA1 || out[0] > 0xFE || out[1] < 0xA1 || out[1] > 0xFE) return 0;
    return uint16_t(((out[0] & 0x7F) << 8) | (out[1] & 0x7F));
  }

  Tables() {
    iconv_t cd = iconv_open("EUC-JP", "CP932");
    if (cd == (iconv_t)-1) return;
    for (unsigned h = 0x81; h <= 0xEF; ++h) {
      if (!IsJisLeadByte(uint8_t(h))) continue;
      for (unsigned l = 0x40; l <= 0xFC; ++l) {
        if (!IsTrail(l)) continue;
        uint16_t jis = ViaIconv(cd, h, l);
        // CP932 maps a few NEC characters to their duplicates in other rows.
        unsigned row = jis >> 8, first = unsigned(LeadIndex(h) * 2 + 0x21);
        if (row != first && row != first + 1) jis = 0;
        for (uint8_t ref : kReferenceLeads) {
          if (jis) break;
          uint16_t r = ViaIconv(cd, ref, l);
          if (r) jis = uint16_t(r + ((LeadIndex(h) - LeadIndex(ref)) * 2 << 8));
        }
        to_jis[(h << 8) | l] = jis;
        if (jis && !to_sjis[jis]) to_sjis[jis] = uint16_t((h << 8) | l);
      }
    }
    iconv_close(cd);
  }
};

const Tables& Table() {
  static const Tables t;
  return t;
}

}  // namespace

uint16_t SjisToJisCode(uint8_t lead, uint8_t trail) { return Table().to_jis[(lead << 8) | trail]; }

uint16_t JisToSjisCode(uint16_t jis) { return Table().to_sjis[jis]; }

}  // namespace ko::sim
