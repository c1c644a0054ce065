/*
 * Keeps the log switch in one atomic flag shared by the whole process.
 */
#include "shell/sdk/ShellLogSwitch.h"

#include <atomic>

namespace sdk {
namespace {
std::atomic<bool> g_isLog{true};
}  // namespace

bool ShellLogSwitch::IsLog() { return g_isLog.load(); }
void ShellLogSwitch::SetIsLog(bool on) { g_isLog.store(on); }

}  // namespace sdk
