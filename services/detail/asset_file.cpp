#include "services/detail/asset_file.h"

#include <cstdlib>
#include <system_error>

namespace services::detail {

std::filesystem::path AssetFile(std::string_view relative) {
  namespace fs = std::filesystem;
  if (const char* root = std::getenv("HILLHORDE_ROOT"); root && *root) return fs::path(root) / "assets" / relative;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // build/hillhorde and build/<folder>/<folder>_tests both sit below the repository.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      fs::path candidate = dir / "assets" / relative;
      if (fs::exists(candidate, ec)) return candidate;
    }
  }
  return fs::path("assets") / relative;
}

}  // namespace services::detail
