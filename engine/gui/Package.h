#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/Widget.h"

namespace engine::gui {

class Package;

// One thing a package holds, named by the address "ui://<package>/<name>".
struct PackageItem {
  enum class Type : uint8_t { Component, Image, Sound };
  Type type = Type::Component;
  std::string name;
  std::string url;
  std::string path;  // an image's sprite path, a sound's clip path
  const Package* owner = nullptr;
};

// A UI package: designed components, image and sound items, read from our own JSON format under
// assets/UI/Packages/<name>.json (through engine::Resources, or a loader of the caller's).
//
//   {"items": {
//     "Frame": {"type": "component", "extends": "", "size": [600, 400], "opaque": true,
//               "controllers": [{"name": "c1", "pages": ["p1", "p2"], "selected": 0}],
//               "children": [ ...child... ],
//               "transitions": [{"name": "shake", "items": [{"target": "frame",
//                   "property": "xy", "time": 0, "duration": 0.1, "from": [0, 0],
//                   "to": [8, 0], "ease": "OutQuad"}]}]},
//     "close": {"type": "image", "sprite": "UI/close"},
//     "click": {"type": "sound", "clip": "Sounds/click"}}}
//
// A component's "extends" picks its kind: "" (a panel), "Label", "Button", "ComboBox",
// "ProgressBar", "Slider"; kind settings may follow ("mode": "check", "sound", "items",
// "values", "min", "max", "value"). A child is
//   {"type": "graph" | "image" | "text" | "richtext" | "input" | "loader" | "loader3d" |
//            "list" | "tree" | "group" | "movieclip" | "component",
//    "name", "xy", "size", "scale", "rotation", "pivot", "anchor", "alpha", "visible",
//    "touchable", "grayed", "sortingOrder",
//    "relations": ["size", "width", "height", "center", "middle", "left", "right", "top",
//                  "bottom"] (to the component), "gear": {"controller": "c1", "pages": ["p2"]},
//    "group": "<a group child's name>", and what the kind takes:
//    graph "fill", "lineSize", "lineColor"; image and loader "url" (loader "material");
//    text kinds "text", "font", "fontSize", "color", "align" (left, center, right), "vAlign"
//    (top, middle, bottom), "singleLine", "stroke", "templateVars"; input "prompt",
//    "password", "maxLength"; list "defaultItem", "layout" (column, row), "lineGap",
//    "columnGap", "numItems"; movieclip "frames", "interval"; component "src" (a name in this
//    package or an address) and the instance's "title", "icon", "selected" and kind settings.
// Colours are HTML colour texts. Bad values are reported once when read and take defaults.
class Package final {
 public:
  // The package's JSON text for its name, or none.
  using Loader = std::function<std::optional<std::string>(const std::string& name)>;
  // Adds the caller's class (a widget of the item's kind or a kind derived from it) to the
  // object and returns it; the package then builds the item into it.
  using Factory = std::function<Widget*(Object& object)>;

  static constexpr std::string_view kFolder = "UI/Packages/";

  // Loads the package once per engine; null with a warning when it cannot be read.
  static Package* Add(const std::string& name, Loader loader = {});
  static bool Has(std::string_view name);
  static Package* Get(std::string_view name);
  static void Remove(std::string_view name);
  static void RemoveAll();

  // A new widget of the item, on no panel; null with a warning for a name no loaded package
  // holds.
  static Widget* CreateObject(std::string_view package, std::string_view name,
                              const Factory& userClass = {});
  static Widget* CreateObjectFromURL(std::string_view url, const Factory& userClass = {});
  template <class T>
  static T* CreateObject(std::string_view package, std::string_view name) {
    return dynamic_cast<T*>(CreateObject(package, name, Make<T>()));
  }
  template <class T>
  static T* CreateObjectFromURL(std::string_view url) {
    return dynamic_cast<T*>(CreateObjectFromURL(url, Make<T>()));
  }
  template <class T>
  static Factory Make() {
    return [](Object& o) -> Widget* { return o.AddComponent<T>(); };
  }

  static const PackageItem* GetItemByURL(std::string_view url, bool warn = true);
  static std::string GetItemURL(std::string_view package, std::string_view name);
  // The sprite path of an image address or of a plain path; "" (with a warning) for an
  // address that names no image.
  static std::string ResolveSprite(std::string_view address);
  // The clip path of a sound address or of a plain path; "" for none.
  static std::string ResolveSound(std::string_view address);

  explicit Package(std::string name);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  const std::string& name() const { return name_; }
  const PackageItem* GetItem(std::string_view name) const;
  std::vector<const PackageItem*> items() const;
  Widget* Create(std::string_view name, const Factory& userClass = {}) const;

 private:
  struct Impl;
  friend struct Impl;
  std::string name_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gui
