#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// An asset loaded from a bundle: a name (the file name without its folder or extension) and its
// kind, the concrete class.
class Asset {
 public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  const std::string& name() const { return name_; }
  // The kind's readable name ("engine::TextAsset").
  std::string typeName() const;
  // Its bundle was unloaded with its objects: the asset is no longer to be used.
  bool unloaded() const { return unloaded_; }
  void MarkUnloaded() { unloaded_ = true; }

 private:
  std::string name_;
  bool unloaded_ = false;
};

// A text file as an asset.
class TextAsset final : public Asset {
 public:
  TextAsset(std::string name, std::string text) : Asset(std::move(name)), text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Downloadable content: a named set of assets by path ("assets/ui/icons/gem.png", lower case as
// a build writes them), loaded all at once and unloaded as a whole. The program loads nothing
// from bundles yet; this is the layer the bundle index stands on.
class AssetBundle {
 public:
  virtual ~AssetBundle() = default;
  virtual const std::string& name() const = 0;
  // Every asset path the bundle holds, in its order.
  virtual std::vector<std::string> GetAllAssetNames() const = 0;
  // Every asset, loaded; nothing once unloaded.
  virtual std::vector<std::shared_ptr<Asset>> LoadAllAssets() = 0;
  // Forgets the bundle's content; with unloadAllLoadedObjects its loaded assets are marked
  // unloaded too.
  virtual void Unload(bool unloadAllLoadedObjects) = 0;
  virtual bool isUnloaded() const = 0;
};

// A bundle held in memory, for tests and for content built at run time.
class MemoryAssetBundle final : public AssetBundle {
 public:
  explicit MemoryAssetBundle(std::string name) : name_(std::move(name)) {}

  // Adds an asset at a path (kept as given).
  MemoryAssetBundle& Add(std::string path, std::shared_ptr<Asset> asset);

  const std::string& name() const override { return name_; }
  std::vector<std::string> GetAllAssetNames() const override;
  std::vector<std::shared_ptr<Asset>> LoadAllAssets() override;
  void Unload(bool unloadAllLoadedObjects) override;
  bool isUnloaded() const override { return unloaded_; }

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::shared_ptr<Asset>>> assets_;
  bool unloaded_ = false;
};

}  // namespace engine
