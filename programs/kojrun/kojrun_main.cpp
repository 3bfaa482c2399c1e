#include "jumper/main.h"
#include "platform/host/host_platform.h"
#include "platform/host/host_usage.h"

int main(int argc, char** argv) {
  if (ko::host::PrintedUsage(argc, argv, ko::host::kKojrunUsage)) return 0;
  return ko::host::RunDosProgram(argc, argv, ko::KojrunEntry, true);
}
