#pragma once
// The game's one log, LogFile.txt in the user folder: a line per call, stamped with the
// local time. Each line reopens and closes the file so nothing is lost on a crash.
#include <fstream>

class cLog {
 public:
  cLog() = default;
  ~cLog();
  cLog(const cLog&) = delete;
  cLog& operator=(const cLog&) = delete;

  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Warning(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void NewLine();

  bool Open(const char* name, bool truncate);
  void Reopen();
  void Close();
  void UpdateTimestamp();

  const char* FullPath() const { return path_; }
  const char* Timestamp() const { return timestamp_; }

 private:
  void Write(const char* separator, const char* format, va_list args);
  void SayCannotWrite();

  char* name_ = nullptr;
  char* path_ = nullptr;
  char timestamp_[16] = {};
  std::ofstream stream_;
  bool open_ = false;
  bool saidCannotWrite_ = false;
};

constexpr int kFormatBufferSize = 256;
// Shared by every log line and by FormatString; each call overwrites it.
extern char FormatBuffer[kFormatBufferSize];

// The log global; lines logged while it is null are dropped.
extern cLog* g_Log;

bool CreateLog(const char* name, cLog** global);
bool DestroyLog(cLog** global);
char* FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logging through the global, dropping the line while there is no log.
#define LOG_INFO(...) do { if (g_Log) g_Log->Log(__VA_ARGS__); } while (0)
#define LOG_WARNING(...) do { if (g_Log) g_Log->Warning(__VA_ARGS__); } while (0)
#define LOG_ERROR(...) do { if (g_Log) g_Log->Error(__VA_ARGS__); } while (0)
