#pragma once

// The menu event hub that App creates and exposes. Its notifications come with the menus.
class MenuEvents final {
 public:
  MenuEvents() = default;
};
