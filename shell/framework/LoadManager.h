#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "shell/framework/TextAsset.h"

namespace engine::gui {
class Package;
}

// Content that ships inside the application: built-in resources by path and the shell's UI
// packages. Every load takes a bundle name for a future asset-bundle source; all of them read
// the built-in resources and ignore it.
class LoadManager final {
 public:
  // The kinds of resource the shell loads: text files and sound clips.
  enum class AssetType { Any, Text, AudioClip };
  // What a load gives: nothing, a text asset or a clip.
  using Asset = std::variant<std::monostate, TextAssetPtr, engine::AudioClipPtr>;

  // The folder of UI package files under the resources (a build setting, "UI/Packages/").
  static const std::string& UiPackageFolder();

  static engine::gui::Package* AddUiPackage(const std::string& pkgName) {
    return AddUiPackage(pkgName, pkgName);
  }
  // The loaded package of that name, else the package read from UiPackageFolder(); null (with
  // the toolkit's warning) when it cannot be read.
  static engine::gui::Package* AddUiPackage(const std::string& abName, const std::string& pkgName);

  // Any kind: a text file at the path first, else a clip registered there.
  static Asset Load(const std::string& fileName) { return Load(fileName, AssetType::Any); }
  static Asset Load(const std::string& fileName, AssetType type) {
    return Load("", fileName, type);
  }
  static Asset Load(const std::string& abName, const std::string& fileName) {
    return Load(abName, fileName, AssetType::Any);
  }
  static Asset Load(const std::string& abName, const std::string& fileName, AssetType type);
  // T is TextAsset or engine::AudioClip; null when there is none of that kind.
  template <class T>
  static std::shared_ptr<const T> Load(const std::string& fileName) {
    return Load<T>("", fileName);
  }
  template <class T>
  static std::shared_ptr<const T> Load(const std::string& abName, const std::string& fileName);

  // Every resource of the kind below the folder, in path order (texts, then clips for Any).
  static std::vector<Asset> LoadAll(const std::string& fileName, AssetType type) {
    return LoadAll("", fileName, type);
  }
  static std::vector<Asset> LoadAll(const std::string& abName, const std::string& fileName,
                                    AssetType type);
  template <class T>
  static std::vector<std::shared_ptr<const T>> LoadAll(const std::string& fileName);

  static TextAssetPtr LoadJsonMetaText(const std::string& fileName) {
    return Load<TextAsset>("", fileName);
  }

 private:
  template <class T>
  static constexpr AssetType TypeOf() {
    static_assert(std::is_same_v<T, TextAsset> || std::is_same_v<T, engine::AudioClip>,
                  "LoadManager loads text assets and clips");
    return std::is_same_v<T, TextAsset> ? AssetType::Text : AssetType::AudioClip;
  }
};

template <class T>
std::shared_ptr<const T> LoadManager::Load(const std::string& abName, const std::string& fileName) {
  Asset asset = Load(abName, fileName, TypeOf<T>());
  if (auto* found = std::get_if<std::shared_ptr<const T>>(&asset)) return *found;
  return nullptr;
}

template <class T>
std::vector<std::shared_ptr<const T>> LoadManager::LoadAll(const std::string& fileName) {
  std::vector<std::shared_ptr<const T>> out;
  for (Asset& asset : LoadAll("", fileName, TypeOf<T>()))
    if (auto* found = std::get_if<std::shared_ptr<const T>>(&asset)) out.push_back(*found);
  return out;
}
