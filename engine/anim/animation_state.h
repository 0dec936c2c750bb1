#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/event.h"

namespace engine::anim {

/// One animation playing (or waiting to play) on a track. Fields may be set
/// right after the entry is made; it lives until its End callback has run.
class TrackEntry {
 public:
  const Animation* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  /// Seconds of the previous entry's time before this one starts (queued entries).
  float delay = 0;
  /// Seconds over which this entry fades in over the one it replaces.
  float mixDuration = 0;
  float mixTime = 0;
  /// Speed of this entry; multiplies the state's.
  float timeScale = 1;
  /// Seconds since the entry started; runs past the duration (and on when looping).
  float trackTime = 0;
  /// How much of the pose this entry writes, 0 to 1.
  float alpha = 1;

  std::function<void(TrackEntry&)> Start, Complete, End;
  std::function<void(TrackEntry&, const EventData&)> Event;

  /// Where in the animation the entry is: wrapped when looping, held at the end otherwise.
  float AnimationTime() const;
  /// The entry being faded out under this one, if any.
  TrackEntry* mixingFrom() const { return from_.get(); }
  bool isEmpty() const;

 private:
  friend class AnimationState;
  std::unique_ptr<TrackEntry> from_;
  float previousTime_ = 0;
  bool started_ = false;
  bool firstStep_ = true;
  bool relativeDelay_ = false;
};

/// Tracks of animations over one skeleton: set or queue per track (loop,
/// delay, mix), higher tracks over lower ones, cross-fades in which the old
/// entry keeps advancing, and start, complete, event and end callbacks that
/// run after the update that caused them (and see every loop).
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  TrackEntry& SetAnimation(int track, const Animation& animation, bool loop);
  /// By full name; null (and the track unchanged) when the rig has none.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  /// After the last entry of the track: `delay` ≤ 0 counts from that entry's end
  /// less this entry's mix; an empty track starts it now.
  TrackEntry& AddAnimation(int track, const Animation& animation, bool loop, float delay);
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
  /// Fades the track out to what lies below it.
  TrackEntry& SetEmptyAnimation(int track, float mixDuration);
  TrackEntry& AddEmptyAnimation(int track, float mixDuration, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  void Update(float deltaTime);
  /// Poses the skeleton's bones, attachments and slot colours.
  void Apply(Skeleton& skeleton);

  /// Speed of every track.
  float timeScale = 1;
  /// Mix of new entries unless they set their own.
  float defaultMix = 0;
  const SkeletonData& data() const { return *data_; }

  engine::Event<TrackEntry&> onStart, onComplete, onEnd;
  engine::Event<TrackEntry&, const EventData&> onEvent;

  static const Animation& EmptyAnimation();

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::deque<std::unique_ptr<TrackEntry>> queue;
  };
  enum class Kind { Start, Complete, Event, End };
  struct Pending {
    Kind kind;
    TrackEntry* entry;
    const EventData* event;
  };

  Track& TrackAt(int track);
  std::unique_ptr<TrackEntry> NewEntry(int track, const Animation& animation, bool loop);
  void SetCurrent(Track& t, std::unique_ptr<TrackEntry> entry);
  void Retire(std::unique_ptr<TrackEntry> entry);
  void Advance(TrackEntry& e, float dt);
  void Collect(TrackEntry& e);
  float StartThreshold(const TrackEntry& previous, const TrackEntry& next) const;
  void Dispatch();
  void ApplyEntry(const TrackEntry& e, Skeleton& skeleton, float weight, bool attachments);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<Pending> pending_;
  std::vector<std::unique_ptr<TrackEntry>> retired_;
  bool dispatching_ = false;
  // The pose below the track being applied.
  std::vector<Skeleton::Bone> baseBones_;
  std::vector<Color> baseColors_;
};

}  // namespace engine::anim
