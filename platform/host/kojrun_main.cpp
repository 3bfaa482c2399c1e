#include "jumper/main.h"
#include "platform/host/host_platform.h"

int main(int argc, char** argv) { return ko::host::RunDosProgram(argc, argv, ko::KojrunEntry); }
