// The bundle index, the bundle-name cipher and the published bundle names.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "shell/framework/AbNameConfig.h"
#include "shell/framework/AssetObjectGroup.h"
#include "shell/framework/MainTea.h"
#include "shell/framework/ShareObject.h"
#include "tests/support/TempFolder.h"

using engine::Asset;
using engine::MemoryAssetBundle;
using engine::TextAsset;

// A second kind of asset, to pick by kind (named outside the anonymous namespace for its
// readable kind name).
class IconAsset final : public Asset {
 public:
  using Asset::Asset;
};

namespace {
using Strings = std::vector<std::string>;

// A null link gives an empty list, so a failed look-up shows as a plain mismatch instead of a
// crash.
Strings Paths(const std::shared_ptr<AssetObjectGroup::AssetNameLink>& link) {
  Strings out;
  if (link)
    for (const auto& n : link->nodes) out.push_back(n.ToString());
  return out;
}
}  // namespace

TEST(BundleIndex, EveryTailOfAPathWithAndWithoutItsExtensionFindsTheAsset) {
  // The tails grow leftwards from the file name, each first with and then without its extension:
  // three path parts give six spellings.
  EXPECT_EQ(
      (Strings{"gem.png", "gem", "icons/gem.png", "icons/gem", "ui/icons/gem.png", "ui/icons/gem"}),
      AssetObjectGroup::GetAllFileNamePath("ui/icons/gem.png", false));
  // With the flag set the two top folders are removed before the tails are built, so x/a.txt is
  // left and gives two tails of two spellings.
  EXPECT_EQ((Strings{"a.txt", "a", "x/a.txt", "x/a"}),
            AssetObjectGroup::GetAllFileNamePath("assets/assetsmaster/x/a.txt", true))
      << "both top folders go, in that order";
  EXPECT_EQ((Strings{"readme", "d/readme"}), AssetObjectGroup::GetAllFileNamePath("d/readme", true))
      << "no extension: no second spelling";
}

TEST(BundleIndex, LookUpsByTailCaseAndKindOverALoadedBundle) {
  auto bundle = std::make_shared<MemoryAssetBundle>("ui");
  // Both assets share the object name and the file name but differ in folder and kind, so the
  // checks below can tell a choice by path from a choice by kind.
  auto gemText = std::make_shared<TextAsset>("gem", "first");
  auto gemIcon = std::make_shared<IconAsset>("gem");
  bundle->Add("assets/ui/icons/gem.png", gemText).Add("assets/ui/shop/gem.png", gemIcon);

  AssetObjectGroup group;
  AssetObjectGroup::AssetBundleItem* item = group.AddAssetBundleItem("ui", bundle);
  // The raw pointer is used just up to Unload, which takes the item out of the group.
  ASSERT_NE(nullptr, item);
  engine::ScopedLogCapture log;
  // A second bundle under an indexed name is refused with null and a log line; the first item
  // stays usable, as the following look-ups show.
  EXPECT_EQ(nullptr, group.AddAssetBundleItem("ui", bundle));
  EXPECT_TRUE(log->ContainsSubstring("Failed to index the bundle 'ui': it is indexed already"));

  EXPECT_EQ((Strings{"assets/ui/icons/gem.png", "assets/ui/shop/gem.png"}),
            Paths(item->GetNameLink("gem.png")))
      << "the bare file name means both, in registration order";
  EXPECT_EQ((Strings{"assets/ui/shop/gem.png"}), Paths(item->GetNameLink("shop/gem")));
  // Short paths within the bundle's own folder.
  EXPECT_EQ((Strings{"ui/icons/gem.png"}), item->GetAllFileNameInDir("Icons"));

  // Another letter case finds the lower-case path and is remembered as passed.
  EXPECT_FALSE(item->assetNames.count("Shop/Gem"));
  EXPECT_TRUE(group.HasAsset("ui", "Shop/Gem"));
  EXPECT_TRUE(item->HasAsset("Shop/Gem"));
  ASSERT_TRUE(item->assetNames.count("Shop/Gem"));
  // These are pointer comparisons. The count check before them matters, because operator[] would
  // itself create an entry for a missing key.
  EXPECT_NE(item->assetNames["Shop/Gem"], item->assetNames["shop/gem"]) << "HasAsset keeps a copy";
  EXPECT_EQ(item->GetNameLink("ICONS/gem"), item->assetNames["icons/gem"])
      << "GetNameLink keeps the same list";
  EXPECT_FALSE(item->HasAsset("missing.png"));

  // The objects are entered in the bundle's registration order, which Find relies on when a name
  // fits several paths.
  for (const auto& [path, obj] : std::vector<std::pair<std::string, std::shared_ptr<Asset>>>{
           {"assets/ui/icons/gem.png", gemText}, {"assets/ui/shop/gem.png", gemIcon}})
    AssetObjectGroup::AddAllPathAssetObj(item->assetObjs, obj->name(), path, obj);
  EXPECT_EQ(gemText, item->Find("gem.png")) << "the first path whose object fits";
  // gem.png fits both paths; the text asset comes first but is passed over because it is no
  // IconAsset.
  EXPECT_EQ(gemIcon, item->Find<IconAsset>("GEM.png")) << "the first of the kind asked for";
  // This tail names the text asset alone, so asking for an icon gives null and does not fall back
  // to the one in the shop folder.
  EXPECT_EQ(nullptr, item->Find<IconAsset>("icons/gem"));

  group.AddLoadedObject("ui", bundle->LoadAllAssets());
  ASSERT_TRUE(item->assetObjs.count("gem"));
  // Both objects are called gem and therefore share one entry, with the icon as its last node.
  EXPECT_EQ("[IconAsset,gem]", item->assetObjs["gem"].nodes.back().ToString());
  EXPECT_EQ(gemIcon, item->GetObject<IconAsset>("gem"));

  group.Unload("ui");
  EXPECT_FALSE(group.HasItem("ui"));
  EXPECT_TRUE(gemText->unloaded()) << "unloading takes the loaded objects with it";
  EXPECT_TRUE(bundle->isUnloaded());
}

// Corrected Block TEA on two zero words under the zero key, as published with the algorithm's
// test vectors.
TEST(MainTeaCipher, TheBlockRoutineMatchesThePublishedVector) {
  std::vector<uint32_t> v{0, 0};
  MainTea::EncryptBlock(v, MainTea::Key{0, 0, 0, 0});
  EXPECT_EQ((std::vector<uint32_t>{0x053704ab, 0x575d8c80}), v);
  // Both routines change the words in place, so this undoes the very output checked above.
  MainTea::DecryptBlock(v, MainTea::Key{0, 0, 0, 0});
  EXPECT_EQ((std::vector<uint32_t>{0, 0}), v);
}

TEST(MainTeaCipher, RoundTripsAndRefusesWhatDoesNotFit) {
  for (const std::string& data :
       Strings{"a", "abcd", "common", std::string("\0\x01\xff", 3), std::string(1000, 'x')}) {
    const std::string cipher = MainTea::Encrypt(data, "key");
    // The data is rounded up to whole 4-byte words and one word is added: "abcd" gives (7 / 4 + 1)
    // * 4 = 8 bytes, "common" gives 12.
    EXPECT_EQ(((data.size() + 3) / 4 + 1) * 4, cipher.size()) << "one length word more";
    // Decrypt returns an optional, and the placeholder turns a refusal into a readable mismatch.
    EXPECT_EQ(data, MainTea::Decrypt(cipher, "key").value_or("<none>"));
    EXPECT_EQ(data, MainTea::DecryptBase64String(MainTea::EncryptToBase64String(data, "key"), "key")
                        .value_or("<none>"));
  }
  // A short key is padded with zero bytes; a long one is cut at 16.
  EXPECT_EQ(MainTea::Encrypt("common", std::string("key\0\0", 5)),
            MainTea::Encrypt("common", "key"));
  EXPECT_EQ(MainTea::Encrypt("common", "0123456789abcdefXYZ"),
            MainTea::Encrypt("common", "0123456789abcdef"));
  // Empty data is a case of its own: by the size rule above it would become one 4-byte word, but
  // it stays empty, and decrypting it succeeds with an empty value.
  EXPECT_EQ("", MainTea::Encrypt("", "key"));
  EXPECT_EQ("", MainTea::Decrypt("", "key").value_or("<none>"));

  const std::string cipher = MainTea::Encrypt("common", "key");
  EXPECT_FALSE(MainTea::Decrypt(cipher, "other")) << "a wrong key gives a length that fits not";
  // The full cipher has 12 bytes. Without its last word the rest no longer decrypts to data with a
  // fitting length.
  EXPECT_FALSE(MainTea::Decrypt(cipher.substr(0, 8), "key"));
  EXPECT_FALSE(MainTea::DecryptBase64String("not base64!", "key"));
  // Short data stays in its buffer: one word, whose length word must read 0.
  for (const std::string& tiny : Strings{"\x01", "ab", std::string("\0\0\0", 3)})
    EXPECT_EQ(tiny == std::string("\0\0\0", 3) ? std::optional<std::string>("")
                                               : std::optional<std::string>(),
              MainTea::Decrypt(tiny, "key"))
        << tiny.size();
}

TEST(BundleNames, TheDigestOfTheEncipheredNameUnderTheSharedKey) {
  engine::Engine e;
  engine::ScopedLogCapture log;
  EXPECT_EQ("", AbNameConfig::GetName("common"));
  EXPECT_TRUE(log->ContainsSubstring("Failed to name the bundle 'common': no bundle-name key"));

  ShareObject::Add(AbNameConfig::kMainTeaKey, std::string("0123456789abcdef"));
  // The failed attempt above was not remembered: once a key is there, the same name gets its
  // digest.
  EXPECT_EQ("c7de0a3a1ae2331f92f0e98c2d1e4c5d", AbNameConfig::GetName("common"));
  // Digested once: another key later does not change a name already made.
  ShareObject::Add(AbNameConfig::kMainTeaKey, std::string("fedcba9876543210"));
  EXPECT_EQ("c7de0a3a1ae2331f92f0e98c2d1e4c5d", AbNameConfig::GetName("common"));
  EXPECT_NE("c7de0a3a1ae2331f92f0e98c2d1e4c5d", AbNameConfig::GetName("other"));
  EXPECT_EQ("c7de0a3a1ae2331f92f0e98c2d1e4c5d.bundle", AbNameConfig::NameWithExt("common"));
  // Each byte gives two lower-case digits, leading zero included, and a zero byte does not end the
  // text.
  EXPECT_EQ("00ff10", AbNameConfig::BytesToHexString(std::string("\x00\xff\x10", 3)));
}

TEST(BundleNames, SharedObjectsAreKeyedAndReplaced) {
  engine::Engine e;
  ShareObject::Add("n", 1);
  ShareObject::Add("n", std::string("two"));
  EXPECT_TRUE(ShareObject::Has("n"));
  // Asking for the wrong type gives null, so a caller has to test the pointer before using it.
  EXPECT_EQ(nullptr, ShareObject::GetAs<int>("n"));
  EXPECT_EQ("two", *ShareObject::GetAs<std::string>("n"));
  ShareObject::Remove("n");
  EXPECT_FALSE(ShareObject::ContainsKey("n"));
  EXPECT_FALSE(ShareObject::Get("n").has_value());
}

TEST(BundleNames, TheKeyComesFromTheMarkedAssetUnderTheConfiguredProtection) {
  engine::Engine e;
  engine::testing_support::TempFolder assets;
  // The root is shared by the whole process, so the old one is kept here and put back at the end;
  // later tests would otherwise look into this test's folder.
  const auto oldRoot = engine::Resources::Root();
  engine::Resources::SetRoot(assets.path());
  // The key enciphered under the protecting key, in hexadecimal, with "x" put in at 3 and "z"
  // at 17 of the name.
  const std::string protect = "p9A-2b#Qw8zL0mNc";
  // The 16 key bytes encipher to 20, which makes 40 hexadecimal digits, or 42 characters once both
  // markers are in.
  std::string name = AbNameConfig::BytesToHexString(MainTea::Encrypt("0123456789abcdef", protect));
  // The order matters because the places count in the finished name. Inserting "z" first would let
  // "x" push it from 17 to 18.
  name.insert(3, "x");
  name.insert(17, "z");
  std::string decoy = name;
  // The decoy has the right length but lacks the first marker, so a search that went by length
  // alone could pick it.
  decoy[3] = '0';
  assets.Write("Keys/" + decoy + ".txt", "");
  // The key is carried by the file's name; the contents play no part.
  assets.Write("Keys/" + name + ".txt", "");
  const std::map<std::string, std::string> config{
      {"shell_bundle_names.key_folder", "Keys"},
      {"shell_bundle_names.key_name_length", std::to_string(name.size())},
      {"shell_bundle_names.marker_places", "3,17"},
      {"shell_bundle_names.marker_chars", "xz"},
      {"shell_bundle_names.protecting_key", protect}};
  // Settings are reached through a look-up function that returns nullopt for a missing key, so a
  // plain map can serve as the configuration.
  auto source =
      AbNameConfig::ReadKeySource([&](std::string_view key) -> std::optional<std::string> {
        auto it = config.find(std::string(key));
        return it == config.end() ? std::nullopt : std::optional<std::string>(it->second);
      });
  ASSERT_TRUE(source);
  // Reading a source does not install it; that takes SetKeySource.
  EXPECT_FALSE(AbNameConfig::mainTeaKey()) << "no source yet";
  AbNameConfig::SetKeySource(source);
  EXPECT_EQ("0123456789abcdef", AbNameConfig::mainTeaKey().value_or(""));
  EXPECT_TRUE(ShareObject::Has(AbNameConfig::kMainTeaKey)) << "kept for the next name";
  // The digest equals the one made with the key added by hand, so both ways arrive at the same
  // key.
  EXPECT_EQ("c7de0a3a1ae2331f92f0e98c2d1e4c5d", AbNameConfig::GetName("common"));

  engine::ScopedLogCapture log;
  // With no setting present the source is null, and key_folder is the one reported.
  EXPECT_FALSE(AbNameConfig::ReadKeySource([](std::string_view) { return std::nullopt; }));
  EXPECT_TRUE(log->ContainsSubstring("Failed to read bundle name settings 'key_folder': missing"));
  engine::Resources::SetRoot(oldRoot);
}
