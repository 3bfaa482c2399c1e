// The running program: environment, interrupt vectors, the command
// interpreter, Ctrl-C and the end of the run.
#pragma once
#include <stdint.h>

#include "platform/dos_quote.h"
#include "platform/far_ptr.h"

namespace ko {

typedef void (*BreakHandler)(void* arg);

// Why a run that ends with exit code 1 and no message of its own ends so.
enum class SilentEnd : uint8_t {
  kNoEntry,       // the jump line is past the entries (or only empty lines follow)
  kTotalLine,     // the jump line is a listing's total line
  kNameLength,    // the entry's file name is shorter than 3 or longer than 40
  kNoLineNumber,  // the line argument holds no digit
};

class ProcessService {
 public:
  // Length of the value copied into out, -1 when not set, -2 when the value
  // and its terminator do not fit (nothing copied).
  virtual int16_t GetEnv(const char* name, char* out, uint16_t size) = 0;
  // INT 21h AX=6300h: the number of lead-byte ranges in DOS's double-byte
  // table; 0 when DOS pairs no bytes (an empty table, or no such call).
  virtual uint8_t DbcsLeadRangeCount() = 0;
  // INT 21h AH=35h: the vector of an interrupt.
  virtual FarPtr GetVector(uint8_t intno) = 0;
  // The command interpreter runs the line and is waited for; its status,
  // kRunNotStarted when the interpreter could not be started, kRunTooLong
  // when the line does not fit the interpreter's command line.
  enum : int16_t { kRunNotStarted = -1, kRunTooLong = -2 };
  virtual int16_t RunCommand(const char* line) = 0;
  // A name that passed IsSafeName (base/safe_name.h) as one argument of a
  // command line: its length in out, -1 when it does not fit size. By
  // default as it is (platform/dos_quote.h); a backend whose interpreter
  // knows quoting quotes a name with a blank.
  virtual int16_t QuoteArgument(const char* in, char* out, uint16_t size) { return DosQuoteArgument(in, out, size); }
  // Ends the process; never returns.
  [[noreturn]] virtual void Exit(uint8_t code) = 0;
  // The reason of a silent end, just before it (name: the tag file or the
  // entry's file, line: the jump line). DOS has nothing to say; a backend
  // whose user sees no other sign of it says it.
  virtual void ExplainEnd(SilentEnd, const char*, uint16_t) {}
  // Ctrl-C: install a handler, or ignore the signal from now on.
  virtual void SetBreakHandler(BreakHandler fn, void* arg) = 0;
  virtual void IgnoreBreak() = 0;

 protected:
  ~ProcessService() = default;
};

}  // namespace ko
