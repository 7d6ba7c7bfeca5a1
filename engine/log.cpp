/*
 * Formats printf-style messages into one static buffer and appends them, stamped, to a text file.
 * CreateLog builds the object, has Open settle the path and empty the file, then writes a dated
 * heading. After that Log, Warning and Error all go through Write. The path is worked out once, in
 * Open, so g_UserFolder has to be set before then for the file to land in the user folder.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/userfolder.h"
#include "platform/runtime.h"

char FormatBuffer[kFormatBufferSize];
cLog* g_Log = nullptr;

namespace {
// Formats through a private copy: an argument may point into FormatBuffer itself
// (a FormatString result passed on to a log line), and the text it holds must be read
// before the buffer is overwritten.
void FormatIntoBuffer(const char* format, va_list args) {
  // A longer message is cut to 255 characters plus the terminating 0.
  char text[kFormatBufferSize];
  if (std::vsnprintf(text, sizeof text, format, args) < 0) text[0] = 0;
  std::memcpy(FormatBuffer, text, std::strlen(text) + 1);
}

char* CopyText(const char* text) {
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  std::memcpy(copy, text, n);
  return copy;
}
}  // namespace

cLog::~cLog() {
  std::free(name_);
  std::free(path_);
  if (stream_.is_open()) stream_.close();
}

bool cLog::Open(const char* name, bool truncate) {
  if (!name) return false;
  std::free(name_);
  name_ = CopyText(name);
  std::free(path_);
  // Combine answers with a shared buffer that its next call overwrites, so the log keeps its own
  // copy.
  path_ = CopyText(g_UserFolder ? g_UserFolder->Combine(name) : name);
  if (!truncate) return true;
  std::ofstream file(path_, std::ios::out | std::ios::trunc);
  if (!file.is_open()) {
    SayCannotWrite();
    return false;
  }
  // Only the emptying was wanted here; Reopen later opens the same path for appending.
  file.close();
  UpdateTimestamp();
  return true;
}

void cLog::Reopen() {
  Close();
  if (!path_) return;
  stream_.open(path_, std::ios::out | std::ios::app);
  open_ = stream_.is_open();
  if (!open_) SayCannotWrite();
}

// Without a log nobody would learn of it: one line on stderr, not one per lost line.
void cLog::SayCannotWrite() {
  if (saidCannotWrite_) return;
  saidCannotWrite_ = true;
  std::fprintf(stderr, "Pellory: cannot write the log file %s\n", path_ ? path_ : "");
}

void cLog::Close() {
  if (stream_.is_open()) stream_.close();
  open_ = false;
}

void cLog::UpdateTimestamp() {
  platform::LocalTime t = platform::GetLocalTime();
  // "[09:05:07.042]" takes 14 characters and the 0, which fits the 16 bytes.
  std::snprintf(timestamp_, sizeof timestamp_, "[%02i:%02i:%02i.%03i]", t.hour, t.minute, t.second,
                t.millisecond);
}

void cLog::Write(const char* separator, const char* format, va_list args) {
  Reopen();
  if (open_) {
    FormatIntoBuffer(format, args);
    UpdateTimestamp();
    stream_ << timestamp_ << separator << FormatBuffer << '\n';
  }
  Close();
}

// A variadic method can't pass its "..." on, so each one hands Write a va_list. The separator
// follows the timestamp: "[09:05:07.042]  Warning! text".
#define LOG_LEVEL(method, separator)      \
  void cLog::method(const char* format, ...) { \
    if (!format) return;                  \
    va_list args;                         \
    va_start(args, format);               \
    Write(separator, format, args);       \
    va_end(args);                         \
  }
LOG_LEVEL(Log, "  ")
LOG_LEVEL(Warning, "  Warning! ")
LOG_LEVEL(Error, "  Error! ")
#undef LOG_LEVEL

void cLog::NewLine() {
  Reopen();
  if (open_) stream_ << '\n';
  Close();
}

bool CreateLog(const char* name, cLog** global) {
  if (!name || !global) return false;
  if (*global) {
    delete *global;
    *global = nullptr;
  }
  *global = new cLog();
  // On failure the new log stays in *global, so later lines try the file again and DestroyLog is
  // still needed.
  if (!(*global)->Open(name, true)) return false;
  platform::LocalTime t = platform::GetLocalTime();
  (*global)->Log("%s (%02d.%02d.%04d)", name, t.day, t.month, t.year);
  (*global)->NewLine();
  if (g_UserFolder && g_UserFolder->Refused())
    (*global)->Warning("Cannot write in %s; the game's files go to the working directory.", g_UserFolder->Refused());
  return true;
}

bool DestroyLog(cLog** global) {
  if (!global || !*global) return false;
  delete *global;
  *global = nullptr;
  return true;
}

char* FormatString(const char* format, ...) {
  // A null format leaves the buffer alone and returns the text of the last call.
  if (!format) return FormatBuffer;
  va_list args;
  va_start(args, format);
  FormatIntoBuffer(format, args);
  va_end(args);
  return FormatBuffer;
}
