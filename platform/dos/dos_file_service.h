// DOS files, folders and devices through INT 21h.
#pragma once
#include "platform/file_service.h"

namespace ko::dos {

class DosFiles final : public FileService {
 public:
  int16_t Open(const char* path, uint8_t mode) override;
  int16_t Create(const char* path) override;
  int32_t Read(int16_t h, void* buf, uint16_t n) override;
  int32_t Write(int16_t h, const void* buf, uint16_t n) override;
  int32_t Seek(int16_t h, int32_t off, uint8_t whence) override;
  int16_t Close(int16_t h) override;
  int16_t GetFileTime(int16_t h, uint16_t* date, uint16_t* time) override;
  int16_t SetFileTime(int16_t h, uint16_t date, uint16_t time) override;
  int16_t IoctlDeviceInfo(int16_t h, uint16_t* info) override;
  int16_t IoctlOutputStatus(int16_t h, uint8_t* status) override;
  int16_t FindFirst(const char* pattern, uint16_t attrs, FindData* fd) override;
  int16_t FindNext(FindData* fd) override;
  uint8_t CurrentDrive() override;
  int16_t CurrentDir(uint8_t drive, char* out64) override;
};

}  // namespace ko::dos
