#include "engine/gui/Package.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/gui/Button.h"
#include "engine/gui/ComboBox.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Group.h"
#include "engine/gui/GuiService.h"
#include "engine/gui/ImageView.h"
#include "engine/gui/Loader.h"
#include "engine/gui/Loader3D.h"
#include "engine/gui/MovieClip.h"
#include "engine/gui/RichTextField.h"
#include "engine/gui/Slider.h"
#include "engine/gui/TextInput.h"
#include "engine/gui/Tree.h"
#include "engine/resources/Resources.h"

namespace engine::gui {

using Json = nlohmann::json;

namespace {

constexpr std::string_view kScheme = "ui://";
constexpr int kMaxNesting = 16;  // components inside components; deeper is a loop

// --- reading values -----------------------------------------------------------------------
// Each reader takes the value when it has the right shape, else reports it and keeps the
// default. `where` names the entry for the report.

struct Reader {
  // Held by reference, so the text must outlive the Reader; build one from a named variable or a
  // field, not from a temporary.
  const std::string& where;

  void Bad(std::string_view key, std::string_view want) const {
    Log::Warning("Failed to read '" + where + "' of a UI package: '" + std::string(key) +
                 "' is not " + std::string(want));
  }
  // A value that is no object counts as having no keys, so a bare number in a list of entries
  // reads as defaults instead of throwing at the lookup that follows.
  bool Has(const Json& j, const char* key) const { return j.is_object() && j.contains(key); }
  float Num(const Json& j, const char* key, float def) const {
    if (!Has(j, key)) return def;
    // Bad returns nothing; the comma runs it first and then yields the default as the result.
    if (!j[key].is_number()) return Bad(key, "a number"), def;
    return j[key].get<float>();
  }
  bool Bool(const Json& j, const char* key, bool def) const {
    if (!Has(j, key)) return def;
    if (!j[key].is_boolean()) return Bad(key, "true or false"), def;
    return j[key].get<bool>();
  }
  std::string Str(const Json& j, const char* key, std::string def = {}) const {
    if (!Has(j, key)) return def;
    if (!j[key].is_string()) return Bad(key, "a text"), def;
    return j[key].get<std::string>();
  }
  Vec2 Pair(const Json& j, const char* key, Vec2 def) const {
    if (!Has(j, key)) return def;
    const Json& v = j[key];
    // A single number fills both halves, so "scale": 2 reads as (2, 2).
    if (v.is_number()) return {v.get<float>(), v.get<float>()};
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return Bad(key, "two numbers"), def;
    return {v[0].get<float>(), v[1].get<float>()};
  }
  Color Colour(const Json& j, const char* key, Color def) const {
    if (!Has(j, key)) return def;
    Color c;
    if (!j[key].is_string() || !TryParseHtmlColor(j[key].get<std::string>(), c))
      return Bad(key, "a colour"), def;
    return c;
  }
  std::vector<std::string> Texts(const Json& j, const char* key) const {
    std::vector<std::string> out;
    if (!Has(j, key)) return out;
    if (!j[key].is_array()) return Bad(key, "a list of texts"), out;
    for (const Json& e : j[key]) {
      // One entry of the wrong kind drops the whole list, including the texts already read.
      if (!e.is_string()) return Bad(key, "a list of texts"), std::vector<std::string>{};
      out.push_back(e.get<std::string>());
    }
    return out;
  }
  // The result points into j and lives only as long as it does. Null covers both a missing key and
  // a wrong shape, so callers just skip their loop.
  const Json* List(const Json& j, const char* key) const {
    if (!Has(j, key)) return nullptr;
    if (!j[key].is_array()) return Bad(key, "a list"), nullptr;
    return &j[key];
  }
};

bool SplitUrl(std::string_view url, std::string_view& package, std::string_view& name) {
  if (!url.starts_with(kScheme)) return false;
  url.remove_prefix(kScheme.size());
  const size_t slash = url.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == url.size()) return false;
  package = url.substr(0, slash);
  name = url.substr(slash + 1);
  return true;
}

bool ParseEase(const std::string& name, Ease& out) {
  // Tries each ease by its number, which needs the enum to run from 0 to Flash without gaps; an
  // ease numbered after Flash would not be found. On a miss, out keeps its old value.
  for (int i = 0; i <= static_cast<int>(Ease::Flash); ++i)
    if (name == EaseName(static_cast<Ease>(i))) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

bool ParseRelation(const std::string& name, RelationType& out) {
  static const std::map<std::string, RelationType, std::less<>> kinds = {
      {"width", RelationType::Width},   {"height", RelationType::Height},
      {"size", RelationType::Size},     {"center", RelationType::Center},
      {"middle", RelationType::Middle}, {"left", RelationType::Left},
      {"right", RelationType::Right},   {"top", RelationType::Top},
      {"bottom", RelationType::Bottom}};
  auto it = kinds.find(name);
  // On a miss out is not written, so a caller must test the result before using it.
  if (it == kinds.end()) return false;
  out = it->second;
  return true;
}

// A kind by a component's "extends".
Widget* MakeKind(const std::string& extends, Object& o, const std::string& where) {
  if (extends.empty() || extends == "Component") return o.AddComponent<Panel>();
  if (extends == "Label") return o.AddComponent<Label>();
  if (extends == "Button") return o.AddComponent<Button>();
  if (extends == "ComboBox") return o.AddComponent<ComboBox>();
  if (extends == "ProgressBar") return o.AddComponent<ProgressBar>();
  if (extends == "Slider") return o.AddComponent<Slider>();
  // An unknown kind still gives a panel, so the component's children get built and only the
  // behaviour of the kind is lost.
  Log::Warning("Failed to read '" + where + "' of a UI package: unknown kind '" + extends +
               "', made a plain panel");
  return o.AddComponent<Panel>();
}

}  // namespace

// --- the package -----------------------------------------------------------------------------

struct Package::Impl {
  // Map entries stay put when others are added, so the pointers handed out by GetItem and items()
  // hold as long as the package does.
  std::map<std::string, PackageItem, std::less<>> items;
  // Definitions under the same names as in items. Add stores one for every component item, and
  // Build's lookup with at() relies on that.
  std::map<std::string, Json, std::less<>> components;

  Widget* Build(const Package& pkg, const PackageItem& item, const Factory& userClass,
                int depth) const;
  void BuildComponent(const Package& pkg, Panel& panel, const Json& d, const std::string& where,
                      int depth) const;
  Widget* MakeChild(const Package& pkg, const Json& c, const std::string& where, int depth) const;
};

Package::Package(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete; the unique_ptr could not delete it from the header.
Package::~Package() = default;

Package* Package::Add(const std::string& name, Loader loader) {
  GuiService& gui = GuiService::Get();
  // A name already loaded returns the same package, and a loader passed with the repeated call is
  // not run. A failed load stores nothing, so a later call tries again.
  if (auto it = gui.packages.find(name); it != gui.packages.end()) return it->second.get();
  const std::string path = std::string(kFolder) + name;
  // A loader given by the caller replaces the resource lookup altogether; there is no falling back
  // to the file when it returns none.
  const std::optional<std::string> text = loader ? loader(name) : Resources::LoadText(path);
  if (!text) {
    Log::Warning("Failed to add UI package '" + name + "': no file '" + path + "'");
    return nullptr;
  }
  // The last argument turns exceptions off, so broken JSON comes back as a discarded value, which
  // the test below catches.
  Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("items") ||
      !doc["items"].is_object()) {
    Log::Warning("Failed to add UI package '" + name + "': not a package (no \"items\" object)");
    return nullptr;
  }
  auto pkg = std::make_unique<Package>(name);
  for (auto& [key, value] : doc["items"].items()) {
    const std::string where = std::string(kScheme) + name + "/" + key;
    const Reader r{where};
    PackageItem item;
    item.name = key;
    item.url = where;
    // The package lives on the heap, so this address stays right when the unique_ptr moves into
    // the table at the end.
    item.owner = pkg.get();
    const std::string type = r.Str(value, "type", "component");
    if (type == "component") {
      item.type = PackageItem::Type::Component;
      pkg->impl_->components[key] = value;
    } else if (type == "image") {
      item.type = PackageItem::Type::Image;
      item.path = r.Str(value, "sprite");
    } else if (type == "sound") {
      item.type = PackageItem::Type::Sound;
      item.path = r.Str(value, "clip");
    } else {
      Log::Warning("Failed to read '" + where + "' of a UI package: unknown type '" + type + "'");
      // Only the unreadable item is left out; the rest of the package still loads.
      continue;
    }
    pkg->impl_->items.emplace(key, std::move(item));
  }
  // Taken before the move, which leaves pkg empty. The package enters the table only once its
  // items are all read.
  Package* raw = pkg.get();
  gui.packages.emplace(name, std::move(pkg));
  return raw;
}

bool Package::Has(std::string_view name) { return Get(name) != nullptr; }

Package* Package::Get(std::string_view name) {
  GuiService& gui = GuiService::Get();
  auto it = gui.packages.find(name);
  return it == gui.packages.end() ? nullptr : it->second.get();
}

void Package::Remove(std::string_view name) {
  GuiService& gui = GuiService::Get();
  // Erasing ends the package and its items, so pointers from Get, GetItem or items() must not be
  // used afterwards. A name that is not loaded changes nothing.
  if (auto it = gui.packages.find(name); it != gui.packages.end()) gui.packages.erase(it);
}

void Package::RemoveAll() { GuiService::Get().packages.clear(); }

const PackageItem* Package::GetItem(std::string_view name) const {
  auto it = impl_->items.find(name);
  return it == impl_->items.end() ? nullptr : &it->second;
}

// The items come in name order, as the map sorts them, not in the order of the JSON.
std::vector<const PackageItem*> Package::items() const {
  std::vector<const PackageItem*> out;
  for (const auto& [name, item] : impl_->items) out.push_back(&item);
  return out;
}

std::string Package::GetItemURL(std::string_view package, std::string_view name) {
  return std::string(kScheme) + std::string(package) + "/" + std::string(name);
}

// Fails in three separate ways, each with its own warning: no package address, package not loaded,
// no such item. With warn off the result is the same null, but silent.
const PackageItem* Package::GetItemByURL(std::string_view url, bool warn) {
  std::string_view pkgName, name;
  if (!SplitUrl(url, pkgName, name)) {
    if (warn) Log::Warning("Failed to find '" + std::string(url) + "': not a package address");
    return nullptr;
  }
  const Package* pkg = Get(pkgName);
  if (!pkg) {
    if (warn)
      Log::Warning("Failed to find '" + std::string(url) + "': package '" + std::string(pkgName) +
                   "' is not loaded");
    return nullptr;
  }
  const PackageItem* item = pkg->GetItem(name);
  if (!item && warn) Log::Warning("Failed to find '" + std::string(url) + "': no such item");
  return item;
}

std::string Package::ResolveSprite(std::string_view address) {
  // A plain path passes through unchanged, so callers can hand over either form. With an image
  // item "close" whose sprite is "UI/close", the address of "close" gives "UI/close".
  if (!address.starts_with(kScheme)) return std::string(address);
  const PackageItem* item = GetItemByURL(address);
  if (!item) return {};
  if (item->type != PackageItem::Type::Image) {
    Log::Warning("Failed to show '" + std::string(address) + "': not an image");
    return {};
  }
  return item->path;
}

std::string Package::ResolveSound(std::string_view address) {
  if (!address.starts_with(kScheme)) return std::string(address);
  const PackageItem* item = GetItemByURL(address);
  // An item of another type gives the empty text without a warning, unlike in ResolveSprite; a
  // missing item has already been reported by GetItemByURL.
  return item && item->type == PackageItem::Type::Sound ? item->path : std::string();
}

Widget* Package::CreateObject(std::string_view package, std::string_view name,
                              const Factory& userClass) {
  return CreateObjectFromURL(GetItemURL(package, name), userClass);
}

Widget* Package::CreateObjectFromURL(std::string_view url, const Factory& userClass) {
  std::string_view pkgName, name;
  if (!SplitUrl(url, pkgName, name)) {
    Log::Warning("Failed to create '" + std::string(url) + "': not a package address");
    return nullptr;
  }
  const Package* pkg = Get(pkgName);
  if (!pkg) {
    Log::Warning("Failed to create '" + std::string(url) + "': package '" + std::string(pkgName) +
                 "' is not loaded");
    return nullptr;
  }
  // The lookup here stops at the package. Create finds the item and reports a missing name or one
  // that is no component.
  return pkg->Create(name, userClass);
}

Widget* Package::Create(std::string_view name, const Factory& userClass) const {
  const PackageItem* item = GetItem(name);
  if (!item || item->type != PackageItem::Type::Component) {
    Log::Warning("Failed to create '" + GetItemURL(name_, name) +
                 "': " + (item ? "not a component" : "no such item"));
    return nullptr;
  }
  // The caller's class is used for this outermost widget only; components nested in it are made by
  // their own "extends". Depth starts at 0 here and grows by one per nesting.
  return impl_->Build(*this, *item, userClass, 0);
}

// --- building ---------------------------------------------------------------------------------

Widget* Package::Impl::Build(const Package& pkg, const PackageItem& item, const Factory& userClass,
                             int depth) const {
  // Depths 0 to 16 are built. A component that holds itself therefore ends at depth 17, where the
  // null makes BuildComponent leave that child out and keep the levels above it.
  if (depth > kMaxNesting) {
    Log::Warning("Failed to create '" + item.url + "': components nest too deep (a loop?)");
    return nullptr;
  }
  const Json& d = components.at(item.name);
  const Reader r{item.url};
  // The new widget is on no panel yet, so its object starts under the common holder until someone
  // adds it to one.
  Object* o = Object::Create(item.name, &detail::WidgetHolder());
  RectTransform::Of(*o);
  // A caller's class takes the place of "extends", which is then not read at all.
  Widget* w = userClass ? userClass(*o) : MakeKind(r.Str(d, "extends"), *o, item.url);
  // Controllers, children and transitions all need a Panel. The cast also turns a null from the
  // factory into the same failure.
  auto* panel = dynamic_cast<Panel*>(w);
  if (!panel) {
    Log::Warning("Failed to create '" + item.url + "': the class made for it is no panel");
    // Without this the useless object would stay behind under the holder.
    Object::DestroyImmediate(o);
    return nullptr;
  }
  BuildComponent(pkg, *panel, d, item.url, depth);
  return panel;
}

namespace {

// Passing the widget's current value as the default makes an absent font size, colour, single line
// or stroke keep what it has. Alignment, template variables and the text itself are written either
// way, falling back to left, top, off and empty.
void ApplyText(TextField& t, const Json& c, const Reader& r) {
  if (r.Has(c, "font")) t.SetFont(r.Str(c, "font"));
  t.SetFontSize(r.Num(c, "fontSize", t.fontSize()));
  t.SetColor(r.Colour(c, "color", t.color()));
  const std::string align = r.Str(c, "align", "left");
  // Any other word counts as left, without a warning; the vertical alignment falls back to top in
  // the same way.
  t.SetAlign(align == "center"  ? AlignType::Center
             : align == "right" ? AlignType::Right
                                : AlignType::Left);
  const std::string valign = r.Str(c, "vAlign", "top");
  t.SetVerticalAlign(valign == "middle"   ? VertAlignType::Middle
                     : valign == "bottom" ? VertAlignType::Bottom
                                          : VertAlignType::Top);
  t.SetSingleLine(r.Bool(c, "singleLine", t.singleLine()));
  t.SetStroke(r.Bool(c, "stroke", t.stroke()));
  t.SetTemplateVars(r.Bool(c, "templateVars", false));
  if (auto* in = dynamic_cast<TextInput*>(&t)) {
    in->SetPromptText(r.Str(c, "prompt"));
    in->SetDisplayAsPassword(r.Bool(c, "password", false));
    in->SetMaxLength(static_cast<int>(r.Num(c, "maxLength", 0)));
  }
  // The text goes in last, when the font, the template switch and an input's length limit are
  // already set.
  t.SetText(r.Str(c, "text"));
}

// Settings of a component kind, from its definition or from an instance of it.
void ApplyKindSettings(Widget& w, const Json& c, const Reader& r) {
  // This runs twice for a nested component: first with its definition, at the end of
  // BuildComponent, then with the entry that places it. Absent keys leave title and icon alone, so
  // a definition titled "OK" keeps that title unless the entry brings its own.
  if (r.Has(c, "title")) w.SetText(r.Str(c, "title"));
  if (r.Has(c, "icon")) w.SetIcon(r.Str(c, "icon"));
  if (auto* b = dynamic_cast<Button*>(&w)) {
    if (r.Has(c, "mode"))
      b->SetMode(r.Str(c, "mode") == "check" ? ButtonMode::Check : ButtonMode::Common);
    if (r.Has(c, "sound")) b->SetSound(r.Str(c, "sound"));
    if (r.Has(c, "selected")) b->SetSelected(r.Bool(c, "selected", false));
  }
  if (auto* p = dynamic_cast<ProgressBar*>(&w)) {
    // The range goes in before the value, so that the value meets the new limits and not the old
    // ones. An absent key writes the current setting back.
    p->SetMin(r.Num(c, "min", p->min()));
    p->SetMax(r.Num(c, "max", p->max()));
    p->SetValue(r.Num(c, "value", p->value()));
  }
  if (auto* cb = dynamic_cast<ComboBox*>(&w)) {
    if (r.Has(c, "items")) cb->SetItems(r.Texts(c, "items"));
    if (r.Has(c, "values")) cb->SetValues(r.Texts(c, "values"));
    if (r.Has(c, "visibleItemCount"))
      cb->SetVisibleItemCount(static_cast<int>(r.Num(c, "visibleItemCount", 10)));
    // Comes after the items, as the index counts into the new list.
    if (r.Has(c, "selectedIndex"))
      cb->SetSelectedIndex(static_cast<int>(r.Num(c, "selectedIndex", 0)));
  }
}

}  // namespace

Widget* Package::Impl::MakeChild(const Package& pkg, const Json& c, const std::string& where,
                                 int depth) const {
  // The address given here is that of the component being built, so a warning about a child names
  // its parent and the key.
  const Reader r{where};
  const std::string type = r.Str(c, "type");
  const std::string name = r.Str(c, "name");
  if (type == "component") {
    const std::string src = r.Str(c, "src");
    const PackageItem* item = nullptr;
    // A full address can lead into another package; a bare name is looked up in this one only.
    if (src.starts_with(kScheme)) {
      item = Package::GetItemByURL(src);
    } else if (const PackageItem* own = pkg.GetItem(src)) {
      item = own;
    } else {
      Log::Warning("Failed to create '" + where + "': no such item '" + src + "'");
    }
    if (!item || item->type != PackageItem::Type::Component) return nullptr;
    // Builds with the package that owns the item, not the one that refers to it. Bare "src" names
    // inside that component then resolve among its own neighbours.
    const auto& owner = *item->owner->impl_;
    Widget* w = owner.Build(*item->owner, *item, {}, depth + 1);
    // An instance without a name keeps the item's name, which Build gave its object.
    if (w && !name.empty()) w->SetName(name);
    return w;
  }
  Widget* w = nullptr;
  // An unnamed child is called by its type, so GetChild("graph") finds the first unnamed graph.
  const std::string n = name.empty() ? type : name;
  if (type == "graph") {
    auto* g = Widget::Create<Graph>(n);
    const Vec2 size = r.Pair(c, "size", {0, 0});
    g->DrawRect(size.x, size.y, r.Num(c, "lineSize", 0), r.Colour(c, "lineColor", Color::black()),
                r.Colour(c, "fill", Color::white()));
    w = g;
  } else if (type == "image") {
    auto* i = Widget::Create<ImageView>(n);
    i->SetUrl(r.Str(c, "url"));
    i->SetColor(r.Colour(c, "color", Color::white()));
    w = i;
  } else if (type == "text" || type == "richtext" || type == "input") {
    // The casts give the branches one common pointer type, which the conditional operator needs.
    TextField* t = type == "text"       ? Widget::Create<TextField>(n)
                   : type == "richtext" ? static_cast<TextField*>(Widget::Create<RichTextField>(n))
                                        : static_cast<TextField*>(Widget::Create<TextInput>(n));
    ApplyText(*t, c, r);
    w = t;
  } else if (type == "loader") {
    // The namespace is needed: inside Package, plain Loader means the function type that supplies
    // the JSON text.
    auto* l = Widget::Create<gui::Loader>(n);
    l->SetMaterial(r.Str(c, "material"));
    l->SetSize(r.Pair(c, "size", {0, 0}));
    l->SetUrl(r.Str(c, "url"));
    w = l;
  } else if (type == "loader3d") {
    auto* l = Widget::Create<Loader3D>(n);
    l->SetUrl(r.Str(c, "url"));
    l->SetAnimationName(r.Str(c, "animation"));
    w = l;
  } else if (type == "list" || type == "tree") {
    ListView* l = type == "list" ? Widget::Create<ListView>(n)
                                 : static_cast<ListView*>(Widget::Create<Tree>(n));
    l->SetDefaultItem(r.Str(c, "defaultItem"));
    l->SetLayout(r.Str(c, "layout", "column") == "row" ? ListLayoutType::SingleRow
                                                       : ListLayoutType::SingleColumn);
    l->SetLineGap(r.Num(c, "lineGap", 0));
    l->SetColumnGap(r.Num(c, "columnGap", 0));
    l->SetSize(r.Pair(c, "size", {0, 0}));
    // The count follows the default item, layout, gaps and size, so these are settled before the
    // list is told to hold items. A tree takes no count from its entry.
    if (type == "list") l->SetNumItems(static_cast<int>(r.Num(c, "numItems", 0)));
    w = l;
  } else if (type == "group") {
    w = Widget::Create<Group>(n);
  } else if (type == "movieclip") {
    auto* m = Widget::Create<MovieClip>(n);
    // An interval of zero or less becomes 0.1 in SetInterval.
    m->SetInterval(r.Num(c, "interval", 0.1f));
    m->SetFrames(r.Texts(c, "frames"));
    w = m;
  } else {
    // Here w stays null, and BuildComponent skips this entry and goes on with its siblings.
    Log::Warning("Failed to read '" + where + "' of a UI package: unknown child type '" + type +
                 "'");
  }
  return w;
}

void Package::Impl::BuildComponent(const Package& pkg, Panel& panel, const Json& d,
                                   const std::string& where, int depth) const {
  const Reader r{where};
  panel.SetSize(r.Pair(d, "size", {0, 0}));
  panel.SetOpaque(r.Bool(d, "opaque", true));
  // Controllers come before the children, because the gears further down look them up by name.
  if (const Json* list = r.List(d, "controllers"))
    for (const Json& c : *list) {
      Controller& ctrl = panel.AddController(r.Str(c, "name"));
      for (std::string& page : r.Texts(c, "pages")) ctrl.AddPage(std::move(page));
      // Set after the pages are added, since the index counts into them.
      ctrl.SetSelectedIndex(static_cast<int>(r.Num(c, "selected", 0)));
    }

  // Children first, all of them, so that gears and groups can name any sibling.
  struct Made {
    Widget* widget;
    // Points into the definition kept by the package, which does not change during the build, so
    // no copy is needed.
    const Json* entry;
  };
  std::vector<Made> made;
  if (const Json* list = r.List(d, "children"))
    for (const Json& c : *list) {
      Widget* w = MakeChild(pkg, c, where, depth);
      if (!w) continue;
      // Without a "size" the child keeps the one it has, so a nested component stays at the size
      // of its own definition.
      const Vec2 size = r.Pair(c, "size", w->size());
      w->SetSize(size);
      w->SetPivot(r.Pair(c, "pivot", {0, 0}), r.Bool(c, "anchor", false));
      panel.AddChild(*w);
      w->SetXY(r.Pair(c, "xy", {0, 0}));
      w->SetScale(r.Pair(c, "scale", {1, 1}));
      w->SetRotation(r.Num(c, "rotation", 0));
      // Alpha, touchable and grayed are written only when given, so a child keeps what its making
      // has set. Scale, rotation, visibility and sorting order always get a value.
      if (r.Has(c, "alpha")) w->SetAlpha(r.Num(c, "alpha", 1));
      w->SetVisible(r.Bool(c, "visible", true));
      if (r.Has(c, "touchable")) w->SetTouchable(r.Bool(c, "touchable", true));
      if (r.Has(c, "grayed")) w->SetGrayed(r.Bool(c, "grayed", false));
      w->SetSortingOrder(static_cast<int>(r.Num(c, "sortingOrder", 0)));
      // Runs after Build has applied the component's own definition, so the settings of this entry
      // win.
      if (r.Str(c, "type") == "component") ApplyKindSettings(*w, c, r);
      made.push_back({w, &c});
    }
  for (const Made& m : made) {
    const Json& c = *m.entry;
    for (const std::string& rel : r.Texts(c, "relations")) {
      RelationType type;
      // A wrong kind is reported and passed over; the other relations in the list still apply.
      // Only a true result means that type has been set.
      if (ParseRelation(rel, type))
        m.widget->AddRelation(panel, type);
      else
        r.Bad("relations", "a list of relation kinds");
    }
    if (r.Has(c, "gear")) {
      const Json& g = c["gear"];
      Controller* ctrl = panel.GetController(r.Str(g, "controller"));
      // The gear takes effect at once: with "pages": ["p2"] and page "p1" selected, the child
      // starts out hidden.
      if (ctrl)
        panel.SetDisplayGear(*m.widget, *ctrl, r.Texts(g, "pages"));
      else
        r.Bad("gear", "a gear of one of the component's controllers");
    }
    if (r.Has(c, "group")) {
      // The cast gives null both for a missing name and for a child that is no group, so one
      // report covers the two.
      auto* group = dynamic_cast<Group*>(panel.GetChild(r.Str(c, "group")));
      if (group)
        Group::SetMembership(*m.widget, group);
      else
        r.Bad("group", "the name of a group child");
    }
  }

  // Transitions come after the children, so that their targets can be checked against widgets that
  // exist.
  if (const Json* list = r.List(d, "transitions"))
    for (const Json& t : *list) {
      Transition& tr = panel.AddTransition(r.Str(t, "name"));
      if (const Json* tracks = r.List(t, "items"))
        for (const Json& i : *tracks) {
          TransitionItem item;
          item.target = r.Str(i, "target");
          // An empty target is not checked. One that is not found is reported, yet the item is
          // added all the same. The path may be dotted, reaching into nested panels.
          if (!item.target.empty() && !panel.GetChildByPath(item.target))
            r.Bad("target", "a child of the component");
          const std::string prop = r.Str(i, "property", "xy");
          item.property = prop == "size"       ? TransitionProperty::Size
                          : prop == "scale"    ? TransitionProperty::Scale
                          : prop == "alpha"    ? TransitionProperty::Alpha
                          : prop == "rotation" ? TransitionProperty::Rotation
                                               : TransitionProperty::XY;
          item.time = r.Num(i, "time", 0);
          item.duration = r.Num(i, "duration", 0);
          // As Pair takes a single number, a fade can be written "from": 0, "to": 1 without lists.
          item.from = r.Pair(i, "from", {0, 0});
          item.to = r.Pair(i, "to", {0, 0});
          // On an unknown name ParseEase leaves item.ease alone, so the item keeps its default
          // ease.
          if (r.Has(i, "ease") && !ParseEase(r.Str(i, "ease"), item.ease)) r.Bad("ease", "an ease");
          tr.AddItem(std::move(item));
        }
    }
  // Comes last, so a setter that looks for a child or a controller of the panel finds it in place.
  ApplyKindSettings(panel, d, r);
}

}  // namespace engine::gui
