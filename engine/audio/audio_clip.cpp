#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::FromFloats(std::string name, const std::vector<float>& pcm, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->frequency = std::max(frequency, 1);
  clip->samples.resize(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    float v = std::isfinite(pcm[i]) ? std::clamp(pcm[i], -1.f, 1.f) : 0.f;
    clip->samples[i] = static_cast<int16_t>(std::lround(v * 32767.f));
  }
  return clip;
}

}  // namespace engine
