/*
 * Plays animations on numbered tracks and blends them into a skeleton's pose. Update advances the
 * playing entries, ends finished fades and promotes queued entries; Apply then reads the entries
 * without advancing them, laying track over track from index 0 up. No callback runs in the middle
 * of an update: steps append to pending_, and Dispatch drains that list once the tracks are
 * settled. An entry that leaves its track moves to retired_, so the raw pointers in pending_ stay
 * valid until the drain is over.
 */
#include "engine/anim/animation_state.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::anim {
namespace {

// Angles get no wrapping: from 350 to 10 the halfway value is 180, so the keys themselves decide
// which way a bone turns.
template <class T>
T LerpValue(const T& a, const T& b, float t) {
  if constexpr (std::is_same_v<T, Color>) {
    return Color::Lerp(a, b, t);
  } else {
    return a + (b - a) * t;
  }
}

// The value of a timeline at time t; false when it has no keys.
template <class T>
bool Sample(const std::vector<Key<T>>& keys, float t, T& out) {
  if (keys.empty()) return false;
  // The first key's value holds before its time. This return also ensures that upper_bound below
  // cannot yield begin(), so next - 1 exists.
  if (t <= keys.front().time) {
    out = keys.front().value;
    return true;
  }
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key<T>& k) { return v < k.time; });
  if (next == keys.end()) {
    out = keys.back().value;
    return true;
  }
  const Key<T>& prev = *(next - 1);
  if (prev.stepped || next->time <= prev.time) {
    out = prev.value;
  } else {
    // With keys 10 at 0 s and 30 at 2 s, t = 0.5 gives the fraction 0.25 and the value 15.
    out = LerpValue(prev.value, next->value, (t - prev.time) / (next->time - prev.time));
  }
  return true;
}

// Names cannot blend, so the latest key at or before t holds. Before the first key the result is
// false, which leaves the slot's attachment as it was. The pointer leads into the key itself and
// lasts only as long as the timeline.
bool SampleName(const std::vector<Key<std::string>>& keys, float t, const std::string*& out) {
  if (keys.empty() || t < keys.front().time) return false;
  auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key<std::string>& k) { return v < k.time; });
  out = &(next - 1)->value;
  return true;
}

}  // namespace

// With a duration of 2, a trackTime of 5 gives 1 when looping and 2 otherwise. Zero-length
// animations are caught first, since fmod by 0 yields NaN.
float TrackEntry::AnimationTime() const {
  float d = animation ? animation->duration : 0;
  if (d <= 0) return 0;
  if (loop) return std::fmod(std::max(trackTime, 0.f), d);
  return std::clamp(trackTime, 0.f, d);
}

bool TrackEntry::isEmpty() const { return animation == &AnimationState::EmptyAnimation(); }

// One shared object, because isEmpty recognises it by address; a copy would not count. Having no
// timelines and a duration of 0, it writes nothing to the pose and completes on its first step.
const Animation& AnimationState::EmptyAnimation() {
  static const Animation empty{"<empty>", 0, {}, {}, {}, {}};
  return empty;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() = default;

// Growing tracks_ moves the Track objects, so a returned reference is good only until the next
// growth; entries stay put behind their unique_ptrs.
AnimationState::Track& AnimationState::TrackAt(int track) {
  track = std::max(track, 0);
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

// The entry keeps a bare pointer to the animation, which must outlive it. Animations found by name
// belong to data_, which this state holds.
std::unique_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation& animation, bool loop) {
  auto e = std::make_unique<TrackEntry>();
  e->animation = &animation;
  e->trackIndex = track;
  e->loop = loop;
  e->mixDuration = defaultMix;
  return e;
}

// Keeps the entry alive for its End callback. The entry fading out under it goes first, so the
// older End is sent earlier. Queued entries that never started come through here too and also get
// an End.
void AnimationState::Retire(std::unique_ptr<TrackEntry> entry) {
  if (!entry) return;
  Retire(std::move(entry->from_));
  pending_.push_back({Kind::End, entry.get(), nullptr});
  retired_.push_back(std::move(entry));
}

void AnimationState::SetCurrent(Track& t, std::unique_ptr<TrackEntry> entry) {
  if (t.current) {
    // Only the newest outgoing entry fades; one already fading ends now.
    Retire(std::move(t.current->from_));
    entry->from_ = std::move(t.current);
  }
  t.current = std::move(entry);
}

TrackEntry& AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
  Track& t = TrackAt(track);
  while (!t.queue.empty()) {
    Retire(std::move(t.queue.front()));
    t.queue.pop_front();
  }
  auto e = NewEntry(track, animation, loop);
  TrackEntry& ref = *e;
  SetCurrent(t, std::move(e));
  Dispatch();
  return ref;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  const Animation* a = data_->FindAnimation(name);
  if (!a) {
    LogWarning(fmt::format("[Skeleton] {}: no animation \"{}\"", data_->name, name));
    return nullptr;
  }
  return &SetAnimation(track, *a, loop);
}

TrackEntry& AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
  Track& t = TrackAt(track);
  auto e = NewEntry(track, animation, loop);
  TrackEntry& ref = *e;
  // With nothing playing there is no time to count from, so the entry starts at once and the delay
  // is not used.
  if (!t.current) {
    SetCurrent(t, std::move(e));
    return ref;
  }
  ref.delay = delay;
  // Only the kind of delay is fixed here. StartThreshold works out the time at each update, so a
  // mixDuration set after queuing still counts, as AddEmptyAnimation needs.
  ref.relativeDelay_ = delay <= 0;
  t.queue.push_back(std::move(e));
  return ref;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  const Animation* a = data_->FindAnimation(name);
  if (!a) {
    LogWarning(fmt::format("[Skeleton] {}: no animation \"{}\"", data_->name, name));
    return nullptr;
  }
  return &AddAnimation(track, *a, loop, delay);
}

TrackEntry& AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  TrackEntry& e = SetAnimation(track, EmptyAnimation(), false);
  e.mixDuration = mixDuration;
  return e;
}

TrackEntry& AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  TrackEntry& e = AddAnimation(track, EmptyAnimation(), false, delay);
  e.mixDuration = mixDuration;
  return e;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  while (!t.queue.empty()) {
    Retire(std::move(t.queue.front()));
    t.queue.pop_front();
  }
  Retire(std::move(t.current));
  Dispatch();
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[static_cast<size_t>(track)].current.get();
}

float AnimationState::StartThreshold(const TrackEntry& previous, const TrackEntry& next) const {
  if (!next.relativeDelay_) return next.delay;
  float d = previous.animation ? previous.animation->duration : 0;
  // A looping entry hands over at the end of the loop it is in.
  if (previous.loop && d > 0) d *= std::max(1.f, std::ceil(previous.trackTime / d));
  // Places the fade so that, at normal speed, it finishes as the previous entry ends: a duration
  // of 2 and a mix of 0.5 give 1.5, and a delay of -0.25 makes that 1.25.
  return std::max(0.f, d - next.mixDuration + next.delay);
}

void AnimationState::Advance(TrackEntry& e, float dt) {
  // Start is queued on the first step and not when the entry is set, so one cleared before any
  // update gets an End but no Start.
  if (!e.started_) {
    e.started_ = true;
    pending_.push_back({Kind::Start, &e, nullptr});
  }
  e.previousTime_ = e.trackTime;
  e.trackTime += dt * e.timeScale;
  Collect(e);
  e.firstStep_ = false;
}

// Events and completions between the entry's previous time and now, loop by loop.
void AnimationState::Collect(TrackEntry& e) {
  const Animation& a = *e.animation;
  float prev = e.previousTime_, now = e.trackTime, d = a.duration;
  bool first = e.firstStep_;
  // The window leaves out prev and includes now, so a key on the border of two updates fires once.
  // The first step includes prev too, or a key at time 0 would be lost.
  auto fires = [&](float t) { return (first ? t >= prev : t > prev) && t <= now; };
  if (!e.loop || d <= 0) {
    for (const EventKey& k : a.events) {
      if (fires(k.time)) pending_.push_back({Kind::Event, &e, &data_->events[static_cast<size_t>(k.event)]});
    }
    if (fires(d) || (first && d <= 0)) pending_.push_back({Kind::Complete, &e, nullptr});
    return;
  }
  // Walks each loop the step touches. With a duration of 1 and a step from 0.9 to 2.1, k runs from
  // 0 to 2: an event at 0.5 fires for time 1.5, and Complete is queued for 1 and for 2.
  int k0 = static_cast<int>(std::floor(std::max(prev, 0.f) / d));
  int k1 = static_cast<int>(std::floor(now / d));
  for (int k = k0; k <= k1; ++k) {
    float loopStart = static_cast<float>(k) * d;
    for (const EventKey& key : a.events) {
      if (fires(loopStart + key.time))
        pending_.push_back({Kind::Event, &e, &data_->events[static_cast<size_t>(key.event)]});
    }
    float loopEnd = loopStart + d;
    if (loopEnd > prev && loopEnd <= now) pending_.push_back({Kind::Complete, &e, nullptr});
  }
}

void AnimationState::Update(float deltaTime) {
  float dt = deltaTime * timeScale;
  for (Track& t : tracks_) {
    TrackEntry* cur = t.current.get();
    if (!cur) continue;
    Advance(*cur, dt);
    if (TrackEntry* from = cur->from_.get()) {
      Advance(*from, dt);
      // The fade runs on the state's time; the entry's own timeScale does not change its length.
      cur->mixTime += dt;
      if (cur->mixTime >= cur->mixDuration) Retire(std::move(cur->from_));
    }
    if (!t.queue.empty() && cur->trackTime >= StartThreshold(*cur, *t.queue.front())) {
      auto next = std::move(t.queue.front());
      t.queue.pop_front();
      // The promoted entry is not advanced in this update, so its Start comes with the next one.
      SetCurrent(t, std::move(next));
    }
  }
  Dispatch();
}

void AnimationState::Dispatch() {
  // A nested call leaves its work to the loop already running; draining here would clear the lists
  // under it.
  if (dispatching_) return;
  dispatching_ = true;
  // Callbacks may set or clear animations; what they cause is queued and run here too.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Copied, and reached by index, because a callback can append to pending_ and move its
    // storage.
    Pending p = pending_[i];
    TrackEntry& e = *p.entry;
    switch (p.kind) {
      case Kind::Start:
        if (e.Start) e.Start(e);
        onStart.Invoke(e);
        break;
      case Kind::Complete:
        if (e.Complete) e.Complete(e);
        onComplete.Invoke(e);
        break;
      case Kind::Event:
        if (e.Event) e.Event(e, *p.event);
        onEvent.Invoke(e, *p.event);
        break;
      case Kind::End:
        if (e.End) e.End(e);
        onEnd.Invoke(e);
        break;
    }
  }
  pending_.clear();
  retired_.clear();
  dispatching_ = false;
}

// Adds weight times the distance from the pose below the track, not from the bone's present value,
// so two fading entries add up. Base 10, old 30, new 50 and a mix of 0.25 give 10 + 0.75 * 20 +
// 0.25 * 40 = 35, the same as blending 30 and 50 directly. A bone keyed by just one of them fades
// to or from the base.
void AnimationState::ApplyEntry(const TrackEntry& e, Skeleton& skeleton, float weight, bool attachments) {
  if (weight <= 0) return;
  const Animation& a = *e.animation;
  const SkeletonData& d = skeleton.data();
  float time = e.AnimationTime();
  auto& bones = skeleton.bones();
  for (const BoneTimeline& tl : a.bones) {
    const BoneData& setup = d.bones[static_cast<size_t>(tl.bone)];
    const Skeleton::Bone& base = baseBones_[static_cast<size_t>(tl.bone)];
    Skeleton::Bone& bone = bones[static_cast<size_t>(tl.bone)];
    float r;
    // Rotate and translate keys are offsets from the setup pose; scale keys are factors on it.
    if (Sample(tl.rotate, time, r)) bone.rotation += weight * (setup.rotation + r - base.rotation);
    Vec2 v;
    if (Sample(tl.translate, time, v)) bone.position += (setup.position + v - base.position) * weight;
    if (Sample(tl.scale, time, v)) bone.scale += (Vec2::Scale(setup.scale, v) - base.scale) * weight;
  }
  auto& slots = skeleton.slots();
  for (const ColorTimeline& tl : a.colors) {
    Color c;
    if (!Sample(tl.keys, time, c)) continue;
    Color base = baseColors_[static_cast<size_t>(tl.slot)];
    Color& out = slots[static_cast<size_t>(tl.slot)].color;
    out = {out.r + weight * (c.r - base.r), out.g + weight * (c.g - base.g), out.b + weight * (c.b - base.b),
           out.a + weight * (c.a - base.a)};
  }
  // An attachment cannot be half shown, so Apply lets one side of a fade set it: the old entry
  // below a mix of 0.5, the new one from there on.
  if (!attachments) return;
  for (const AttachmentTimeline& tl : a.attachments) {
    const std::string* name = nullptr;
    if (SampleName(tl.keys, time, name)) skeleton.SetAttachment(tl.slot, *name);
  }
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Without this reset a bone weighted below 1 would creep towards its target with each call, and
  // a bone no longer animated would keep its last pose.
  skeleton.SetBonesToSetupPose();
  for (Track& t : tracks_) {
    TrackEntry* cur = t.current.get();
    if (!cur) continue;
    baseBones_ = skeleton.bones();
    baseColors_.resize(skeleton.slots().size());
    for (size_t i = 0; i < baseColors_.size(); ++i) baseColors_[i] = skeleton.slots()[i].color;
    const TrackEntry* from = cur->from_.get();
    float mix = 1;
    // With a mix of 0 the old entry stays linked until the next Update, but it must add nothing,
    // and the division by 0 is avoided.
    if (from && cur->mixDuration > 0) {
      mix = std::min(1.f, cur->mixTime / cur->mixDuration);
      ApplyEntry(*from, skeleton, (1 - mix) * from->alpha, mix < 0.5f);
    }
    ApplyEntry(*cur, skeleton, mix * cur->alpha, mix >= 0.5f);
  }
}

}  // namespace engine::anim
