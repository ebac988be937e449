/*
 * Passes each line to the installed sink, or to stderr when there is none.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>

namespace ls {
namespace {
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
}  // namespace

void Log(std::string_view line) {
  if (auto& sink = Sink()) {
    sink(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Logf(const char* fmt, ...) {
  char buf[1024];
  va_list args;
  va_start(args, fmt);
  int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  if (n < 0) return;
  // vsnprintf returns the full length it wanted, so a 2000-character line is cut to the 1023 that
  // fit.
  Log(std::string_view(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1));
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

}  // namespace ls
