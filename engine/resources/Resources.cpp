/*
 * Reads files below one root folder and builds objects from registered templates. A file path is
 * first checked by RefusalReason, then matched to a file by Locate, then read whole by ReadFile,
 * which LoadBytes and LoadText share. Templates live in a separate map and never touch the disk.
 * The root and the map are process-wide statics without a lock.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#ifndef RB_DEFAULT_RESOURCES_ROOT
#define RB_DEFAULT_RESOURCES_ROOT "assets"
#endif

namespace engine {
namespace {

std::filesystem::path& RootPath() {
  // A local static is built on first use, so static initializers in other source files can already
  // call this.
  static std::filesystem::path root = RB_DEFAULT_RESOURCES_ROOT;
  return root;
}

std::map<std::string, Resources::TemplateBuilder, std::less<>>& Templates() {
  static std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
  return templates;
}

// Why a path may not be used, or none when it is fine.
const char* RefusalReason(std::string_view path) {
  if (path.empty()) return "path is empty";
  if (path.find('\0') != std::string_view::npos) return "path contains a NUL";
  if (path.front() == '/') return "path must be relative to the resources folder";
  // Matches two dots anywhere, so a plain name such as "a..b" is refused as well.
  if (path.find("..") != std::string_view::npos) return "path must not contain \"..\"";
  return nullptr;
}

// The first regular file matching path as given or with one of the usual extensions. A folder
// that cannot be searched is reported, unlike a file that is simply not there.
std::optional<std::filesystem::path> Locate(std::string_view path) {
  const std::filesystem::path base = RootPath() / std::filesystem::path(std::string(path));
  std::error_code trouble;
  auto isFile = [&](const std::filesystem::path& candidate) {
    std::error_code ec;
    const bool found = std::filesystem::is_regular_file(candidate, ec);
    // Absence is normal while trying extensions; only other errors count, and the first one is
    // kept for the warning. A later match returns before that warning is reached.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory &&
        !trouble)
      trouble = ec;
    return found;
  };
  if (isFile(base)) return base;
  for (const char* extension : Resources::kExtensions) {
    std::filesystem::path candidate = base;
    // Appends rather than replaces: "data.v2" is tried as "data.v2.txt", keeping its ".v2".
    candidate += extension;
    if (isFile(candidate)) return candidate;
  }
  if (trouble)
    Log::Warning("Failed to look up resource '" + Printable(path) + "': " + trouble.message());
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadFile(std::string_view path) {
  if (const char* reason = RefusalReason(path)) {
    Log::Warning("Failed to load resource '" + Printable(path) + "': " + reason);
    return std::nullopt;
  }
  std::optional<std::filesystem::path> file = Locate(path);
  if (!file) return std::nullopt;
  // The deleter closes the file on every return below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file->c_str(), "rb"), &std::fclose);
  if (!f) {
    Log::Warning("Failed to read resource '" + file->string() + "': " + std::strerror(errno));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[16384];
  size_t n = 0;
  // A file of 40000 bytes arrives as 16384, 16384 and 7232. A count of 0 means either the end or
  // an error, so ferror has to tell them apart; an empty file yields an empty vector, not none.
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  if (std::ferror(f.get())) {
    Log::Warning("Failed to read resource '" + file->string() + "': " + std::strerror(errno));
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
  return ReadFile(path);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::optional<std::vector<uint8_t>> bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  size_t start = 0;
  if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF)
    start = 3;
  return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(start), bytes->end());
}

std::vector<std::string> Resources::List(std::string_view folder) {
  std::vector<std::string> paths;
  // An empty folder means the root here, though RefusalReason rejects an empty path.
  if (!folder.empty()) {
    if (const char* reason = RefusalReason(folder)) {
      Log::Warning("Failed to list resources '" + Printable(folder) + "': " + reason);
      return paths;
    }
  }
  const std::filesystem::path base = RootPath() / std::filesystem::path(std::string(folder));
  std::error_code ec;
  if (!std::filesystem::is_directory(base, ec)) return paths;
  std::filesystem::recursive_directory_iterator it(base, ec), end;
  // Incrementing with an error code ends the walk instead of throwing; the paths found so far are
  // still returned, after a warning.
  for (; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, so one entry that cannot be examined is skipped without stopping the
    // walk.
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    // With root "assets", the file "assets/Configs/a.txt" is listed as "Configs/a.txt", which
    // LoadText accepts.
    paths.push_back(it->path().lexically_relative(RootPath()).generic_string());
  }
  if (ec) Log::Warning("Failed to list resources '" + Printable(folder) + "': " + ec.message());
  // Directory iteration has no specified order.
  std::sort(paths.begin(), paths.end());
  return paths;
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder build) {
  Templates().insert_or_assign(std::move(path), std::move(build));
}

bool Resources::HasTemplate(std::string_view path) {
  return Templates().find(path) != Templates().end();
}

Object* Resources::Instantiate(std::string_view path, Object* parent) {
  auto it = Templates().find(path);
  // An empty builder counts as not registered here, since calling it would throw, although
  // HasTemplate still reports its path.
  if (it == Templates().end() || !it->second) {
    Log::Warning("Failed to instantiate template '" + Printable(path) +
                 "': no template is registered at that path");
    return nullptr;
  }
  // "UI/Shop/Row" names the object "Row"; a path without a slash is used whole.
  const size_t slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // Copy the builder: a template that registers templates must not pull the function out from under
  // us.
  TemplateBuilder build = it->second;
  Object* root = Object::Create(std::move(name), parent);
  // The raw pointer cannot tell whether the object outlived the builder; this handle can.
  Ref<Object> handle = root->ref();
  build(*root);
  if (!handle) return nullptr;  // the builder destroyed its own root
  // Added after the builder has run, so a root it renamed to "Gem" ends as "Gem(Clone)".
  root->SetName(root->name() + "(Clone)");
  return root;
}

void Resources::ClearTemplates() { Templates().clear(); }

}  // namespace engine
