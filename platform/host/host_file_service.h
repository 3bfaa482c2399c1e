// DOS files, folders and devices through DosFileSystem; handles 0, 1 and 2
// are the host's standard streams, 1 and 2 written through the terminal
// writers.
#pragma once
#include "platform/file_service.h"
#include "platform/host/host_state.h"

namespace ko::host {

class HostFiles final : public FileService {
 public:
  explicit HostFiles(HostState& state) : state_(state) {}

  int16_t Open(const char* path, uint8_t mode) override;
  int16_t Create(const char* path) override;
  int32_t Read(int16_t h, void* buf, uint16_t n) override;
  int32_t Write(int16_t h, const void* buf, uint16_t n) override;
  int32_t Seek(int16_t h, int32_t off, uint8_t whence) override;
  int16_t Close(int16_t h) override;
  int16_t GetFileTime(int16_t h, uint16_t* date, uint16_t* time) override;
  int16_t GetFileTimeDetail(int16_t h, uint32_t* nanoseconds, uint8_t* seconds) override;
  int16_t OpenOwnFile(const char* path, uint8_t mode) override;
  int16_t CreateOwnFile(const char* path) override;
  int16_t SetFileTime(int16_t h, uint16_t date, uint16_t time) override;
  int16_t IoctlDeviceInfo(int16_t h, uint16_t* info) override;
  int16_t IoctlOutputStatus(int16_t h, uint8_t* status) override;
  int16_t FindFirst(const char* pattern, uint16_t attrs, FindData* fd) override;
  int16_t FindNext(FindData* fd) override;
  uint8_t CurrentDrive() override;
  int16_t CurrentDir(uint8_t drive, char* out64) override;

 private:
  HostState& state_;
};

}  // namespace ko::host
