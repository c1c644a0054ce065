#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/resources/AssetBundle.h"

// The index of the loaded asset bundles: an asset is found by any tail of its path, with or
// without its extension ("ui/icons/gem.png" by "gem.png", "gem", "icons/gem.png", "icons/gem",
// "ui/icons/gem.png" and "ui/icons/gem"), and in any letter case through the lower-case path.
// The top folders "assets/" and then "assetsmaster/" do not count. Main thread only.
class AssetObjectGroup final {
 public:
  struct AssetNameNode {
    std::string fullName;
    const std::string& ToString() const { return fullName; }
  };
  // The asset paths one look-up path can mean, in the order they were registered.
  struct AssetNameLink {
    std::vector<AssetNameNode> nodes;
    size_t count() const { return nodes.size(); }
    void Append(std::string fullName) { nodes.push_back({std::move(fullName)}); }
    std::shared_ptr<AssetNameLink> Clone() const { return std::make_shared<AssetNameLink>(*this); }
  };
  struct AssetObjectNode {
    std::shared_ptr<engine::Asset> obj;
    // "[" + kind + "," + name + "]"
    std::string ToString() const;
  };
  // The loaded objects of one name, in the order they were registered.
  struct AssetObjectLink {
    std::vector<AssetObjectNode> nodes;
    size_t count() const { return nodes.size(); }
    void Append(std::shared_ptr<engine::Asset> obj) { nodes.push_back({std::move(obj)}); }
    // The first object of kind T (or of a kind derived from it).
    template <class T = engine::Asset>
    std::shared_ptr<T> Find() const {
      for (const AssetObjectNode& n : nodes)
        if (auto t = std::dynamic_pointer_cast<T>(n.obj)) return t;
      return nullptr;
    }
  };
  using AssetObjs = std::unordered_map<std::string, AssetObjectLink>;

  struct AssetBundleItem {
    std::string name;
    std::shared_ptr<engine::AssetBundle> assetBundle;  // may be absent
    // Short path (within the bundle's own folder) to the asset's path, both lower case.
    std::map<std::string, std::string> assetFullNameList;
    std::unordered_map<std::string, std::shared_ptr<AssetNameLink>> assetNames;
    AssetObjs assetObjs;

    // The first loaded object of that name of kind T.
    template <class T = engine::Asset>
    std::shared_ptr<T> GetObject(const std::string& fileName) const {
      auto it = assetObjs.find(fileName);
      return it == assetObjs.end() ? nullptr : it->second.template Find<T>();
    }
    // For each asset path the look-up path can mean, in order, the first loaded object of that
    // path of kind T.
    template <class T = engine::Asset>
    std::shared_ptr<T> Find(const std::string& fileName) {
      std::shared_ptr<AssetNameLink> link = GetNameLink(fileName);
      if (!link) return nullptr;
      for (const AssetNameNode& n : link->nodes)
        if (auto t = GetObject<T>(n.fullName)) return t;
      return nullptr;
    }
    // As passed, else in lower case; a lower-case hit is then kept under the name as passed
    // too (a copy of the list here, the same list in GetNameLink).
    bool HasAsset(const std::string& fileName);
    std::shared_ptr<AssetNameLink> GetNameLink(const std::string& fileName);
    // The asset paths whose short path starts with the lower-cased folder.
    std::vector<std::string> GetAllFileNameInDir(const std::string& dirName) const;
  };

  // Indexes a bundle (or, without one, an empty item) under its name. Null, with an error
  // logged, when an item of that name is indexed already.
  AssetBundleItem* AddAssetBundleItem(const std::string& abName,
                                      std::shared_ptr<engine::AssetBundle> assetBundle);
  // Registers one asset path's look-up paths, creating the item when missing.
  void AppendAllValidPath(const std::string& abName, const std::string& fullName);
  // Registers the bundle's loaded objects under their names (and lower-case names).
  void AddLoadedObject(const std::string& abName,
                       const std::vector<std::shared_ptr<engine::Asset>>& allAssetObjList);
  // Registers an object under every look-up path of fullName (top folders kept), and under
  // fileName when that is not all lower case.
  static void AddAllPathAssetObj(AssetObjs& assetObjs, const std::string& fileName,
                                 const std::string& fullName, std::shared_ptr<engine::Asset> obj);

  AssetBundleItem* GetItem(const std::string& key);
  std::shared_ptr<engine::AssetBundle> GetAssetBundle(const std::string& key);
  bool HasItem(const std::string& abName) const { return _items.count(abName) > 0; }
  bool HasAsset(const std::string& abName, const std::string& fileName);
  // Unloads the bundle with its loaded objects and forgets it.
  void Unload(const std::string& abName);
  void Dispose();

  // The look-up paths of an asset path, shortest first.
  static std::vector<std::string> GetAllFileNamePath(const std::string& fullName,
                                                     bool needRemoveTopAssetDir);
  static std::string RemoveTopAssetsDirName(const std::string& path);
  static void AddFullName(AssetBundleItem& item, const std::string& fullName);
  static std::string ToLower(const std::string& text);

 private:
  std::map<std::string, std::unique_ptr<AssetBundleItem>> _items;
};
