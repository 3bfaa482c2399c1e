#include "customizer/kotune.h"
#include "platform/dos/start.h"

extern "C" int KoProgramEntry(ko::Platform& p, int argc, char** argv) { return ko::KotuneEntry(p, argc, argv); }
