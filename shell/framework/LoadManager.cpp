/*
 * Finds content built into the application by path or by package name. The load calls try text
 * first and then clips, skipping a kind the caller ruled out, and answer with a variant whose
 * empty state means nothing was found. The file-local loaders turn a failed lookup into null, so a
 * miss in one kind falls through to the next. A package that is already loaded is reused, and a
 * new one is given a callback that reads its files from the package folder.
 */
#include "shell/framework/LoadManager.h"

#include <filesystem>

#include "engine/audio/ClipLibrary.h"
#include "engine/gui/Package.h"
#include "engine/resources/Resources.h"

#ifndef RB_UI_PACKAGE_FOLDER
#define RB_UI_PACKAGE_FOLDER "UI/Packages/"
#endif

namespace {

TextAssetPtr LoadText(const std::string& path) {
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) return nullptr;
  // The first argument is the file name without its folder and last extension: "Data/shop.json"
  // gives "shop".
  return std::make_shared<TextAsset>(std::filesystem::path(path).stem().string(), std::move(*text));
}

engine::AudioClipPtr LoadClip(const std::string& path) {
  if (!engine::Engine::TryGet()) return nullptr;
  return engine::ClipLibrary::Get().Load(path);
}

}  // namespace

const std::string& LoadManager::UiPackageFolder() {
  static const std::string folder = RB_UI_PACKAGE_FOLDER;
  return folder;
}

engine::gui::Package* LoadManager::AddUiPackage(const std::string& /*abName*/,
                                                const std::string& pkgName) {
  if (engine::gui::Package* loaded = engine::gui::Package::Get(pkgName)) return loaded;
  return engine::gui::Package::Add(pkgName, [](const std::string& name) {
    return engine::Resources::LoadText(UiPackageFolder() + name);
  });
}

LoadManager::Asset LoadManager::Load(const std::string& /*abName*/, const std::string& fileName,
                                     AssetType type) {
  if (type != AssetType::AudioClip)
    if (TextAssetPtr text = LoadText(fileName)) return text;
  if (type != AssetType::Text)
    if (engine::AudioClipPtr clip = LoadClip(fileName)) return clip;
  return std::monostate{};
}

std::vector<LoadManager::Asset> LoadManager::LoadAll(const std::string& /*abName*/,
                                                     const std::string& fileName, AssetType type) {
  std::vector<Asset> out;
  if (type != AssetType::AudioClip)
    for (const std::string& path : engine::Resources::List(fileName))
      if (TextAssetPtr text = LoadText(path)) out.emplace_back(std::move(text));
  // Clips need an engine and texts do not, so without one an Any request still returns its texts.
  if (type != AssetType::Text && engine::Engine::TryGet())
    for (engine::AudioClipPtr& clip : engine::ClipLibrary::Get().LoadAll(fileName))
      out.emplace_back(std::move(clip));
  return out;
}
