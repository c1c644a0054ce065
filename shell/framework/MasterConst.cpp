/*
 * Holds the shell's changeable switches in one per-run object and reads the support identifiers
 * from a JSON resource. The switch accessors return references into that object, so assigning
 * through one changes what later callers read. The identifiers are not cached: each call loads and
 * parses the file again.
 */
#include "shell/framework/MasterConst.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/resources/Resources.h"

namespace {

struct Switches {
  bool validPausePhysic2D = false;
  bool validPausePhysic3D = false;
  float flyRewardCashSize = 98;
  float flyRewardGoldSize = 78;
  bool useCurrency = true;
};

Switches& State() { return engine::RunState<Switches>(); }

std::string SupportSetting(const char* name) {
  const std::optional<std::string> text =
      engine::Resources::LoadText(MasterConst::kSupportSettings);
  if (!text) return "";
  // With exceptions turned off, bad syntax gives a discarded value that is not an object, so the
  // check below covers both broken text and a valid array or number.
  const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
  if (!settings.is_object()) {
    engine::Log::Warning(std::string("Failed to read the support settings '") +
                         MasterConst::kSupportSettings + "': not a JSON object");
    return "";
  }
  const auto it = settings.find(name);
  // The type is checked first because get would throw on a member that is not a string.
  return it != settings.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

bool& MasterConst::ValidPausePhysic2D() { return State().validPausePhysic2D; }
bool& MasterConst::ValidPausePhysic3D() { return State().validPausePhysic3D; }
float& MasterConst::FlyRewardCashSize() { return State().flyRewardCashSize; }
float& MasterConst::FlyRewardGoldSize() { return State().flyRewardGoldSize; }
bool& MasterConst::UseCurrency() { return State().useCurrency; }

std::string MasterConst::AI_HELPER_KEY() { return SupportSetting("AI_HELPER_KEY"); }
std::string MasterConst::AI_HELPER_DOMAIN() { return SupportSetting("AI_HELPER_DOMAIN"); }
std::string MasterConst::AI_HELPER_APP_ID() { return SupportSetting("AI_HELPER_APP_ID"); }
