#pragma once

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine::detail {

/// No exception leaves a component's entry point: it is logged with the
/// object's name and the frame goes on.
template <class F>
void SafeCall(const std::string& who, const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogError("Exception in " + who + "." + what + ": " + e.what());
  } catch (...) {
    LogError("Exception in " + who + "." + what);
  }
}

}  // namespace engine::detail
