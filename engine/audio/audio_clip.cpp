#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <thread>

namespace engine {
namespace {

std::atomic<bool> g_makeAhead{false};

// One thread that makes deferred clips in the order they were made, so a
// scene's sounds are ready by the time it plays them. Clips nobody holds any
// more are skipped.
class ClipWorker {
 public:
  ClipWorker() : thread_([this] { Run(); }) {}
  ~ClipWorker() {
    {
      std::lock_guard guard(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Add(std::weak_ptr<const AudioClip> clip) {
    {
      std::lock_guard guard(lock_);
      queue_.push_back(std::move(clip));
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::weak_ptr<const AudioClip> next;
      {
        std::unique_lock guard(lock_);
        wake_.wait(guard, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        next = std::move(queue_.front());
        queue_.pop_front();
      }
      if (auto clip = next.lock()) {
        try {
          (void)clip->samples();
        } catch (...) {
          // Made again, on the main thread, by whoever needs it.
        }
      }
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<const AudioClip>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

ClipWorker& Worker() {
  static ClipWorker worker;
  return worker;
}

}  // namespace

AudioClip::AudioClip(std::string name_, int frequency_, std::vector<int16_t> samples)
    : name(std::move(name_)),
      frequency(std::max(frequency_, 1)),
      count_(samples.size()),
      samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloats(std::string name, const std::vector<float>& pcm, int frequency) {
  std::vector<int16_t> samples(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    float v = std::isfinite(pcm[i]) ? std::clamp(pcm[i], -1.f, 1.f) : 0.f;
    samples[i] = static_cast<int16_t>(std::lround(v * 32767.f));
  }
  return std::make_shared<const AudioClip>(std::move(name), frequency, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int frequency, size_t sampleCount, Maker make) {
  auto clip = std::make_shared<AudioClip>(std::move(name), frequency, std::vector<int16_t>{});
  clip->count_ = sampleCount;
  clip->make_ = std::move(make);
  clip->made_ = !clip->make_;
  if (clip->make_ && g_makeAhead) Worker().Add(clip);
  return clip;
}

void AudioClip::MakeAhead(bool on) { g_makeAhead = on; }

const std::vector<int16_t>& AudioClip::samples() const {
  if (!made_.load(std::memory_order_acquire)) std::call_once(once_, [this] { Make(); });
  return samples_;
}

void AudioClip::Make() const {
  // The length was promised, and play state already counts on it: cut or pad
  // to it (this may run on the worker, which must not log).
  samples_ = make_();
  samples_.resize(count_, 0);
  made_.store(true, std::memory_order_release);
}

}  // namespace engine
