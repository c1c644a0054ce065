#pragma once

#include <string>

namespace sdk::ad {

class AdPosition;

// A rule on when a position may show: asked before a show, told of every show, reset on a new
// day. Its counts live in stored settings under its record key.
class IAdFilter {
 public:
  virtual ~IAdFilter() = default;
  virtual bool Filter(AdPosition& ad) = 0;
  virtual void OnShow(AdPosition& ad) = 0;
  virtual std::string GetRecordKey() const = 0;
  virtual void Reset() = 0;
};

}  // namespace sdk::ad
