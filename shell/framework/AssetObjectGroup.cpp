/*
 * Keeps, per bundle, one table from loose paths to full asset paths and another from names to
 * loaded objects. Indexing expands a path into its tails and appends the full path to the list of
 * each tail. A two-step look-up goes from tail to full paths, then from each full path to an
 * object, so it reaches only objects registered under that same full path. Items are made on
 * demand and live until Unload or Dispose.
 */
#include "shell/framework/AssetObjectGroup.h"

#include <algorithm>

#include "engine/core/Log.h"

std::string AssetObjectGroup::AssetObjectNode::ToString() const {
  return "[" + (obj ? obj->typeName() : std::string()) + "," + (obj ? obj->name() : "") + "]";
}

std::string AssetObjectGroup::ToLower(const std::string& text) {
  std::string out = text;
  // Only ASCII letters change, so the bytes of multi-byte UTF-8 characters stay as they are and
  // the locale has no influence.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return out;
}

std::string AssetObjectGroup::RemoveTopAssetsDirName(const std::string& path) {
  std::string p = path;
  // The order matters: "assets/assetsmaster/ui/gem.png" gives "ui/gem.png", while
  // "assetsmaster/assets/gem.png" loses only its first folder.
  for (const std::string top : {"assets/", "assetsmaster/"})
    if (p.starts_with(top)) p = p.substr(top.size());
  return p;
}

std::vector<std::string> AssetObjectGroup::GetAllFileNamePath(const std::string& fullName,
                                                              bool needRemoveTopAssetDir) {
  const std::string path = needRemoveTopAssetDir ? RemoveTopAssetsDirName(fullName) : fullName;
  const size_t slash = path.rfind('/');
  const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = fileName.rfind('.');
  const std::string bare = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  std::vector<std::string> out{fileName};
  if (bare != fileName) out.push_back(bare);
  // Each enclosing folder, innermost first.
  for (size_t end = slash; end != std::string::npos && end > 0;) {
    // For "ui/icons/gem.png" end is 8, then 2: the first round finds start 2 and adds
    // "icons/gem.png", the second finds no slash and adds the whole path. A slash at position 0
    // ends the loop, so "/ui/gem.png" stops at "ui/gem.png".
    const size_t start = path.rfind('/', end - 1);
    const std::string dir = path.substr(start == std::string::npos ? 0 : start + 1);
    const std::string folder = dir.substr(0, dir.size() - fileName.size());  // ends with '/'
    out.push_back(folder + fileName);
    if (bare != fileName) out.push_back(folder + bare);
    end = start;
  }
  return out;
}

void AssetObjectGroup::AddFullName(AssetBundleItem& item, const std::string& fullName) {
  // Lowered before stripping, because the top folders are matched in lower case. In a bundle "ui",
  // "Assets/UI/Icons/Gem.png" is stored as "ui/icons/gem.png" under "icons/gem.png"; a later asset
  // with the same short path replaces it.
  const std::string stripped = RemoveTopAssetsDirName(ToLower(fullName));
  std::string shortPath = stripped;
  if (const std::string prefix = item.name + "/"; shortPath.starts_with(prefix))
    shortPath = shortPath.substr(prefix.size());
  item.assetFullNameList[shortPath] = stripped;
}

namespace {
void AppendPaths(AssetObjectGroup::AssetBundleItem& item, const std::string& fullName) {
  for (const std::string& p : AssetObjectGroup::GetAllFileNamePath(fullName, true)) {
    auto& link = item.assetNames[p];
    if (!link) link = std::make_shared<AssetObjectGroup::AssetNameLink>();
    // The list keeps the path as passed, top folder included, although the keys are built without
    // it.
    link->Append(fullName);
  }
}
}  // namespace

AssetObjectGroup::AssetBundleItem* AssetObjectGroup::AddAssetBundleItem(
    const std::string& abName, std::shared_ptr<engine::AssetBundle> assetBundle) {
  if (HasItem(abName)) {
    engine::Log::Error("Failed to index the bundle '" + abName + "': it is indexed already");
    return nullptr;
  }
  auto item = std::make_unique<AssetBundleItem>();
  item->name = abName;
  item->assetBundle = std::move(assetBundle);
  if (item->assetBundle)
    for (const std::string& path : item->assetBundle->GetAllAssetNames()) {
      AddFullName(*item, path);
      AppendPaths(*item, path);
    }
  return _items.emplace(abName, std::move(item)).first->second.get();
}

void AssetObjectGroup::AppendAllValidPath(const std::string& abName, const std::string& fullName) {
  AssetBundleItem* item = GetItem(abName);
  // Not null here: only an indexed name is refused, and GetItem has just found none.
  if (!item) item = AddAssetBundleItem(abName, nullptr);
  AppendPaths(*item, fullName);
}

void AssetObjectGroup::AddLoadedObject(
    const std::string& abName, const std::vector<std::shared_ptr<engine::Asset>>& allAssetObjList) {
  AssetBundleItem* item = GetItem(abName);
  if (!item) item = AddAssetBundleItem(abName, nullptr);
  for (const auto& obj : allAssetObjList) {
    if (!obj) continue;
    item->assetObjs[obj->name()].Append(obj);
    if (const std::string lower = ToLower(obj->name()); lower != obj->name())
      item->assetObjs[lower].Append(obj);
  }
}

void AssetObjectGroup::AddAllPathAssetObj(AssetObjs& assetObjs, const std::string& fileName,
                                          const std::string& fullName,
                                          std::shared_ptr<engine::Asset> obj) {
  // Keeping the top folders makes the full path itself a key, which is what AssetBundleItem::Find
  // looks up.
  for (const std::string& p : GetAllFileNamePath(fullName, false)) assetObjs[p].Append(obj);
  if (ToLower(fileName) != fileName) assetObjs[fileName].Append(obj);
}

AssetObjectGroup::AssetBundleItem* AssetObjectGroup::GetItem(const std::string& key) {
  auto it = _items.find(key);
  return it == _items.end() ? nullptr : it->second.get();
}

std::shared_ptr<engine::AssetBundle> AssetObjectGroup::GetAssetBundle(const std::string& key) {
  AssetBundleItem* item = GetItem(key);
  return item ? item->assetBundle : nullptr;
}

bool AssetObjectGroup::HasAsset(const std::string& abName, const std::string& fileName) {
  AssetBundleItem* item = GetItem(abName);
  return item && (item->assetNames.count(fileName) || item->assetNames.count(ToLower(fileName)));
}

void AssetObjectGroup::Unload(const std::string& abName) {
  auto it = _items.find(abName);
  if (it == _items.end()) return;
  if (it->second->assetBundle) it->second->assetBundle->Unload(true);
  // Frees the item, so pointers to it from GetItem or AddAssetBundleItem dangle from here on.
  _items.erase(it);
}

void AssetObjectGroup::Dispose() {
  for (auto& [name, item] : _items)
    if (item->assetBundle) item->assetBundle->Unload(true);
  _items.clear();
}

bool AssetObjectGroup::AssetBundleItem::HasAsset(const std::string& fileName) {
  if (assetNames.count(fileName)) return true;
  auto it = assetNames.find(ToLower(fileName));
  if (it == assetNames.end()) return false;
  // The copy is a snapshot: paths appended later under the lower-case key do not show up in it.
  assetNames[fileName] = it->second->Clone();
  return true;
}

std::shared_ptr<AssetObjectGroup::AssetNameLink> AssetObjectGroup::AssetBundleItem::GetNameLink(
    const std::string& fileName) {
  if (auto it = assetNames.find(fileName); it != assetNames.end()) return it->second;
  auto it = assetNames.find(ToLower(fileName));
  if (it == assetNames.end()) return nullptr;
  // Taken out of the map before the insertion below, which may rehash and invalidate the iterator.
  std::shared_ptr<AssetNameLink> link = it->second;
  assetNames[fileName] = link;
  return link;
}

std::vector<std::string> AssetObjectGroup::AssetBundleItem::GetAllFileNameInDir(
    const std::string& dirName) const {
  const std::string dir = ToLower(dirName);
  std::vector<std::string> out;
  // A plain text match in short-path order: "icons" also takes "icons2/a.png", "icons/" does not,
  // and an empty folder takes everything.
  for (const auto& [shortPath, path] : assetFullNameList)
    if (shortPath.starts_with(dir)) out.push_back(path);
  return out;
}
