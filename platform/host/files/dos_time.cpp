// DOS date and time words <-> host time, in local time at two-second steps,
// and the exact times a run puts back.
#include <time.h>

#include "platform/host/files/dos_files_impl.h"

namespace ko::host {

void HostTimeToDos(int64_t unix_seconds, uint16_t* date, uint16_t* time) {
  time_t t = time_t(unix_seconds);
  struct tm tm;
  if (!localtime_r(&t, &tm) || tm.tm_year < 80) {
    *date = (1 << 5) | 1;  // 1980-01-01, DOS's first day
    *time = 0;
    return;
  }
  if (tm.tm_year > 80 + 127) {
    *date = uint16_t((127 << 9) | (12 << 5) | 31);
    *time = uint16_t((23 << 11) | (59 << 5) | 29);
    return;
  }
  *date = uint16_t(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  *time = uint16_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

int64_t DosTimeToHost(uint16_t date, uint16_t time) {
  struct tm tm = {};
  tm.tm_year = 80 + (date >> 9);
  tm.tm_mon = ((date >> 5) & 0x0F) - 1;
  tm.tm_mday = date & 0x1F;
  tm.tm_hour = time >> 11;
  tm.tm_min = (time >> 5) & 0x3F;
  tm.tm_sec = (time & 0x1F) * 2;
  tm.tm_isdst = -1;
  return int64_t(mktime(&tm));
}

void DosFileSystem::Impl::RememberTime(const std::string& host, const struct stat& st) {
  if (first_times.count(host)) return;
  FirstTime t;
  HostTimeToDos(int64_t(st.st_mtim.tv_sec), &t.date, &t.time);
  t.mtime = st.st_mtim;
  first_times[host] = t;
}

struct timespec DosFileSystem::Impl::TimeForStamp(const std::string& host, uint16_t date, uint16_t time) const {
  // A stamp put back as it was read gives the file back its exact time: the
  // fraction, the odd second, and a time the stamp cannot hold.
  auto it = first_times.find(host);
  if (it != first_times.end() && it->second.date == date && it->second.time == time) return it->second.mtime;
  struct timespec ts = {time_t(DosTimeToHost(date, time)), 0};
  return ts;
}

}  // namespace ko::host
