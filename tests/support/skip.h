// A test that cannot run on this machine (a tool is missing) is skipped only
// when KO_ALLOW_SKIP=1 asks for it; otherwise it fails, so that a run that
// left tests out never reports plain success.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace ko::test {

inline bool SkipAllowed() {
  const char* allow = std::getenv("KO_ALLOW_SKIP");
  return allow && std::strcmp(allow, "1") == 0;
}

}  // namespace ko::test

// Ends the test (or its SetUp) with REASON: a skip when allowed, else a failure.
#define KO_CANNOT_RUN(reason)                                           \
  do {                                                                  \
    if (::ko::test::SkipAllowed()) GTEST_SKIP() << (reason);            \
    FAIL() << (reason) << " (KO_ALLOW_SKIP=1 skips this test instead)"; \
  } while (0)
