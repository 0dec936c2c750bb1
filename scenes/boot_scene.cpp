#include "scenes/boot_scene.h"

#include "engine/core/core.h"

namespace scenes {
namespace {

// Until the save start-up exists, the boot scene only reports that the loop runs.
class BootProbe : public engine::Component {
 public:
  void Start() override { engine::LogInfo("[Boot] engine running"); }
};

}  // namespace

void BuildBootScene(engine::Scene& scene) { scene.CreateGameObject("Boot").AddComponent<BootProbe>(); }

}  // namespace scenes
