// pakpack OUTPUT.pak DIRECTORY
//
// Packs every regular file below DIRECTORY into one archive, stored whole and uncompressed.
// Layout (little-endian):
//   u32 first word   always 0 in archives made here; the game reads and ignores it
//   u32 count        number of directory entries
//   count entries    stored name bytes with a closing 0, u32 offset from the start of the
//                    archive, u32 size
//   file bytes       each file at its offset, in directory order, no padding
// Stored names are the paths relative to DIRECTORY with '\' between components (the game
// looks them up with '/' or '\' and without regard to the case of A-Z). Entries are sorted
// by stored name, so the same tree always gives the same bytes.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kFirstWord = 0;

struct Entry {
  std::string stored;  // name as stored, with '\'
  fs::path source;
  uint64_t size = 0;
  uint64_t offset = 0;
};

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool Fail(const std::string& message) {
  std::fprintf(stderr, "pakpack: %s\n", message.c_str());
  return false;
}

bool Collect(const fs::path& root, const fs::path& output, std::vector<Entry>& entries) {
  std::error_code ec;
  fs::path outputAbs = fs::weakly_canonical(output, ec);
  for (fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec), end;
       it != end; it.increment(ec)) {
    if (ec) return Fail("cannot read " + root.string() + ": " + ec.message());
    if (!it->is_regular_file(ec)) continue;
    if (fs::weakly_canonical(it->path(), ec) == outputAbs) continue;  // never pack the archive into itself
    std::string relative = fs::relative(it->path(), root, ec).generic_string();
    if (ec || relative.empty()) return Fail("cannot name " + it->path().string());
    if (relative.find('\\') != std::string::npos)
      return Fail("a '\\' in " + relative + " would read as a folder separator");
    std::replace(relative.begin(), relative.end(), '/', '\\');
    Entry e;
    e.stored = relative;
    e.source = it->path();
    e.size = it->file_size(ec);
    if (ec) return Fail("cannot size " + it->path().string());
    entries.push_back(std::move(e));
  }
  if (ec) return Fail("cannot read " + root.string() + ": " + ec.message());
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.stored < b.stored; });
  return true;
}

bool Pack(const fs::path& root, const fs::path& output) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return Fail(root.string() + " is not a directory");
  std::vector<Entry> entries;
  if (!Collect(root, output, entries)) return false;
  if (entries.size() > UINT32_MAX) return Fail("too many files");

  uint64_t position = 8;
  for (const Entry& e : entries) position += e.stored.size() + 1 + 8;
  for (Entry& e : entries) {
    e.offset = position;
    position += e.size;
  }
  // Offsets and sizes are 32-bit in the directory.
  if (position > UINT32_MAX) return Fail("the archive would pass 4 GiB");

  std::string head;
  PutU32(head, kFirstWord);
  PutU32(head, static_cast<uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    head += e.stored;
    head.push_back('\0');
    PutU32(head, static_cast<uint32_t>(e.offset));
    PutU32(head, static_cast<uint32_t>(e.size));
  }

  // Written beside the target and renamed over it, so a failed run leaves no half archive.
  fs::path temp = output;
  temp += ".tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) return Fail("cannot create " + temp.string());
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  std::vector<char> buffer(1 << 16);
  for (const Entry& e : entries) {
    std::ifstream in(e.source, std::ios::binary);
    if (!in) {
      fs::remove(temp, ec);
      return Fail("cannot open " + e.source.string());
    }
    uint64_t copied = 0;
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      std::streamsize got = in.gcount();
      if (got <= 0) break;
      out.write(buffer.data(), got);
      copied += static_cast<uint64_t>(got);
    }
    if (copied != e.size) {
      fs::remove(temp, ec);
      return Fail(e.source.string() + " changed while it was packed");
    }
  }
  out.close();
  if (!out) {
    fs::remove(temp, ec);
    return Fail("cannot write " + temp.string());
  }
  fs::rename(temp, output, ec);
  if (ec) {
    fs::remove(temp, ec);
    return Fail("cannot write " + output.string());
  }
  std::printf("%s: %zu files, %llu bytes\n", output.string().c_str(), entries.size(),
              static_cast<unsigned long long>(position));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pakpack OUTPUT.pak DIRECTORY\n");
    return 2;
  }
  return Pack(argv[2], argv[1]) ? 0 : 1;
}
