#pragma once

#include <string>

namespace sdk {

// An object that travels through a bridge by handle: a native object, the native bridge's
// callback object. Its text form is what the SDK log writes for it.
class SdkObject {
 public:
  virtual ~SdkObject() = default;
  virtual std::string ToString() const = 0;
};

}  // namespace sdk
