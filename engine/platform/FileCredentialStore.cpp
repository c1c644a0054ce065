/*
 * Keeps the secrets in a map that mirrors a file of hex-encoded lines. The constructor loads the
 * file once; after that Get reads the map alone, while changes alter the map first and then write
 * all of it out. A failed write therefore returns false but leaves the change in memory.
 */
#include "engine/platform/FileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// One line per secret: the name and the value in hexadecimal, so any byte fits.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so that bytes from 0x80 up do not become negative indexes after the shift.
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

// Accepts the lower-case digits that Hex writes; -1 marks anything else, upper case included.
int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> Unhex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = Nibble(text[i]);
    const int lo = Nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "6b" gives 6 * 16 + 11 = 107, the byte 'k'.
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

// write may take part of the text or be interrupted by a signal, so the loop continues from the
// first unwritten byte.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FileCredentialStore::FileCredentialStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

void FileCredentialStore::Load() {
  std::ifstream in(file_, std::ios::binary);
  // A file that cannot be opened, as on a first run, simply leaves the store empty.
  if (!in) return;
  std::string line;
  int bad = 0;
  while (std::getline(in, line)) {
    // Hex contains no spaces, so the first one ends the name. Name "pw" with value "hi" is the
    // line "7077 6869"; an empty value leaves nothing after the space and loads as an empty
    // string.
    const size_t space = line.find(' ');
    if (space == std::string::npos) {
      ++bad;
      continue;
    }
    std::optional<std::string> name = Unhex(std::string_view(line).substr(0, space));
    std::optional<std::string> value = Unhex(std::string_view(line).substr(space + 1));
    if (!name || !value) {
      ++bad;
      continue;
    }
    // If a name occurs twice, the later line wins.
    values_.insert_or_assign(std::move(*name), std::move(*value));
  }
  if (bad > 0) {
    Log::Warning("Skipped " + std::to_string(bad) + " unreadable lines of the credential file '" +
                 file_.string() + "'");
  }
}

bool FileCredentialStore::Write() const {
  std::error_code ec;
  const std::filesystem::path folder = file_.parent_path();
  if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    // Applied just to a folder created here; an existing one keeps its permissions.
    if (!ec) ::chmod(folder.c_str(), 0700);
  }
  std::ostringstream text;
  for (const auto& [name, value] : values_) text << Hex(name) << ' ' << Hex(value) << '\n';
  // The temporary file sits beside the target, so the rename stays within one file system and
  // replaces the file in one step. A leftover from an interrupted write is removed first, because
  // O_EXCL refuses an existing name.
  const std::filesystem::path temp = file_.string() + ".tmp";
  ::unlink(temp.c_str());
  // Created 0600 from the start, never readable by others for a moment.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Warning("Failed to write the credential file '" + file_.string() +
                 "': " + std::strerror(errno));
    return false;
  }
  // Synced before the rename, so the final name never points to data that has not reached the
  // disk.
  const bool written = WriteAll(fd, text.str()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(temp.c_str(), file_.c_str()) != 0) {
    Log::Warning("Failed to write the credential file '" + file_.string() +
                 "': " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool FileCredentialStore::Set(std::string_view name, std::string_view value) {
  values_.insert_or_assign(std::string(name), std::string(value));
  return Write();
}

std::optional<std::string> FileCredentialStore::Get(std::string_view name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool FileCredentialStore::Delete(std::string_view name) {
  const auto it = values_.find(name);
  // Deleting an absent name succeeds without touching the file.
  if (it == values_.end()) return true;
  values_.erase(it);
  return Write();
}

bool FileCredentialStore::Clear() {
  values_.clear();
  std::error_code ec;
  // With no file there is nothing to erase; otherwise the empty map is written as an empty file.
  if (!std::filesystem::exists(file_, ec)) return true;
  return Write();
}

}  // namespace engine
