#include "customizer/kotune.h"
#include "platform/host/host_platform.h"
#include "platform/host/host_usage.h"

int main(int argc, char** argv) {
  if (ko::host::PrintedUsage(argc, argv, ko::host::kKotuneUsage)) return 0;
  return ko::host::RunDosProgram(argc, argv, ko::KotuneEntry);
}
