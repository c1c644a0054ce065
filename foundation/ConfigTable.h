#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Rows of a configuration table by id, enumerated in insertion order ("table order"). Rows are
// node-stable: readers keep pointers to them for as long as the table lives.
template <class Row>
class ConfigTable final {
 public:
  // Adds row under id, or replaces the values of the row already held under id (same position).
  Row& Set(const std::string& id, Row row) {
    if (Row* held = Find(id)) {
      *held = std::move(row);
      return *held;
    }
    _rows.push_back(std::make_unique<Row>(std::move(row)));
    Row& added = *_rows.back();
    _byId.emplace(id, &added);
    return added;
  }

  Row* Find(std::string_view id) {
    const auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
  }
  const Row* Find(std::string_view id) const {
    const auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
  }

  size_t size() const { return _rows.size(); }
  bool empty() const { return _rows.empty(); }

  // Table order.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& row : _rows) fn(static_cast<const Row&>(*row));
  }
  std::vector<const Row*> Rows() const {
    std::vector<const Row*> out;
    out.reserve(_rows.size());
    for (const auto& row : _rows) out.push_back(row.get());
    return out;
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::unique_ptr<Row>> _rows;
  std::unordered_map<std::string, Row*, Hash, std::equal_to<>> _byId;
};
