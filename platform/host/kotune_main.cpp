#include "customizer/kotune.h"
#include "platform/host/host_platform.h"

int main(int argc, char** argv) { return ko::host::RunDosProgram(argc, argv, ko::KotuneEntry); }
