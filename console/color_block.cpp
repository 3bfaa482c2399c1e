#include "console/color_block.h"

namespace ko {

__attribute__((used, section(".data.colorblock"))) ColorBlockLayout ColorBlock = {{
    {"colstart", "START"},  {"exkohead", "35"},   {"inkohead", "36"}, {"exalsum", "35"},  {"inalsum", "36"},
    {"exfile", "33"},       {"infile", "32"},     {"exflsum", "33"},  {"inflsum", "32"},  {"linenum", "36"},
    {"adrsnum", "33"},      {"xdump0", "35"},     {"xdump1", "36"},   {"machstr", "31"},  {"exdir", "35"},
    {"indir", "36"},        {"system", "35"},     {"abort", "35"},    {"interlzh", "32"}, {"title", "36;7"},
    {"jawtitle", "35;7"},   {"spformat", "7;36"}, {"flsubdir", "36"}, {"flvolid", "31"},  {"flsystem", "35"},
    {"flhidden", "34"},     {"flrdonly", "32"},   {"flnormal", "33"}, {"fllzh", "37"},    {"title0", "\x81\x73"},  // 《
    {"title1", "\x81\x74"},  // 》
    {"fatal", "36;7"},      {"edleft", "37"},     {"edright", "32"},  {"edattr", "7"},    {"winbox", "36"},
    {"colend", "END"},
}};

#define KO_PAIR(i) ColorBlock.pairs[i].name, ColorBlock.pairs[i].value
const char* ColorSlotTable[74] = {
    KO_PAIR(0),  KO_PAIR(1),  KO_PAIR(2),  KO_PAIR(3),  KO_PAIR(4),  KO_PAIR(5),  KO_PAIR(6),  KO_PAIR(7),
    KO_PAIR(8),  KO_PAIR(9),  KO_PAIR(10), KO_PAIR(11), KO_PAIR(12), KO_PAIR(13), KO_PAIR(14), KO_PAIR(15),
    KO_PAIR(16), KO_PAIR(17), KO_PAIR(18), KO_PAIR(19), KO_PAIR(20), KO_PAIR(21), KO_PAIR(22), KO_PAIR(23),
    KO_PAIR(24), KO_PAIR(25), KO_PAIR(26), KO_PAIR(27), KO_PAIR(28), KO_PAIR(29), KO_PAIR(30), KO_PAIR(31),
    KO_PAIR(32), KO_PAIR(33), KO_PAIR(34), KO_PAIR(35), KO_PAIR(36),
};
#undef KO_PAIR

}  // namespace ko
