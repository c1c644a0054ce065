#pragma once

// Anything that holds callbacks under owner keys and can drop all of one owner's at once.
class ISRemoveAbleContainer {
 public:
  virtual ~ISRemoveAbleContainer() = default;
  virtual void Remove(const void* objKey) = 0;
};
