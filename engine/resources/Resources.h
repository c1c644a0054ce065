#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// Resources by path, like "Configs/master" or "UI/icon": files under one root folder, and object
// templates built by registered factories. Paths are relative with '/' separators; the extension
// may be left out. A path containing "..", starting with "/" or holding a NUL is refused with a
// warning, so data from outside (a table, a server reply) can never name a file outside the root.
class Resources final {
 public:
  // Extensions tried, in order, after the path as given.
  static constexpr const char* kExtensions[] = {".txt", ".json", ".bytes", ".csv", ".tsv"};

  // The folder files are read from; until set, the project's assets folder.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The file's bytes, or none when no file matches (silently) or it cannot be read (with a
  // warning).
  static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
  // The file as text, without a leading UTF-8 byte-order mark.
  static std::optional<std::string> LoadText(std::string_view path);
  // The paths of every file below the folder, subfolders included, sorted, each as LoadText
  // takes it (extension kept); "" lists the whole root. A refused folder is warned about and
  // lists nothing, as does one that does not exist.
  static std::vector<std::string> List(std::string_view folder);

  // Registers (or replaces) the template at path. Instantiate creates a root object named after the
  // path's last segment under the given parent and passes it to build, which adds components and
  // children (it may rename the object). The copy is then named "<object name>(Clone)".
  using TemplateBuilder = std::function<void(Object& root)>;
  static void RegisterTemplate(std::string path, TemplateBuilder build);
  static bool HasTemplate(std::string_view path);
  // A new object made from the template, or null with a warning when none is registered at path.
  static Object* Instantiate(std::string_view path, Object* parent = nullptr);
  // Forgets every template (tests, and a full restart).
  static void ClearTemplates();
};

}  // namespace engine
