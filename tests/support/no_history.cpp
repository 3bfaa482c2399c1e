// The programs the tests run keep no history in the user's own state
// folder: there is no page file unless a test names one.
#include <stdlib.h>

namespace {

const int kNoHistoryFile = setenv("KO_HISTORY_FILE", "", 1);

}  // namespace
