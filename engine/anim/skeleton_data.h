#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine::anim {

/// How a bone behaves once its skeleton turns into a ragdoll.
struct PhysicsHints {
  /// Metres: the bone's box, centred at `boxOffset` in the bone's space.
  Vec2 box{0.2f, 0.2f};
  Vec2 boxOffset;
  /// Kilograms.
  float mass = 1;
  /// Degrees the bone may turn against its physical parent, from the set-up pose.
  float limitMin = -30, limitMax = 30;
  bool hand = false;
  bool bleeding = false;
  bool burning = false;
  bool leg = false;
  bool operator==(const PhysicsHints&) const = default;
};

struct BoneData {
  std::string name;
  /// Index of the parent bone; -1 for the root. Parents come before children.
  int parent = -1;
  /// Set-up pose against the parent: metres and degrees.
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  /// Metres, along the bone's x axis.
  float length = 0;
  std::optional<PhysicsHints> physics;
  bool operator==(const BoneData&) const = default;
};

/// A filled polygon in its bone's space.
struct Polygon {
  std::vector<Vec2> points;
  Color color;
  /// Triangles over `points` (made when the rig is read).
  std::vector<int> triangles;
  bool operator==(const Polygon& o) const { return points == o.points && ColorEq(color, o.color); }
  /// Equal as a rig file stores them (8 bits a channel).
  static bool ColorEq(Color a, Color b) {
    auto same = [](float x, float y) { return std::abs(x - y) <= 0.5f / 255.f + 1e-6f; };
    return same(a.r, b.r) && same(a.g, b.g) && same(a.b, b.b) && same(a.a, b.a);
  }
};

/// What a slot shows: polygons drawn in order.
struct Attachment {
  std::vector<Polygon> polygons;
  bool operator==(const Attachment&) const = default;
};

struct SlotData {
  std::string name;
  int bone = 0;
  /// Attachment shown in the set-up pose; empty for none.
  std::string attachment;
  Color color = Color::white();
  bool operator==(const SlotData& o) const {
    return name == o.name && bone == o.bone && attachment == o.attachment && Polygon::ColorEq(color, o.color);
  }
};

/// A look: attachments by slot and name. The rig's default skin holds what every
/// look shares; a named skin adds or replaces attachments of the same name.
struct Skin {
  std::string name;
  std::map<std::pair<int, std::string>, Attachment> attachments;
  const Attachment* Find(int slot, const std::string& name) const;
  bool operator==(const Skin&) const = default;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  bool operator==(const EventData&) const = default;
};

/// One key of a timeline; `stepped` holds the value until the next key.
template <class T>
struct Key {
  float time = 0;
  T value{};
  bool stepped = false;
  bool operator==(const Key& o) const {
    if constexpr (std::is_same_v<T, Color>) {
      return time == o.time && Polygon::ColorEq(value, o.value) && stepped == o.stepped;
    } else {
      return time == o.time && value == o.value && stepped == o.stepped;
    }
  }
};

/// A bone's keys: rotation and translation are added to the set-up pose, scale multiplies it.
struct BoneTimeline {
  int bone = 0;
  std::vector<Key<float>> rotate;
  std::vector<Key<Vec2>> translate;
  std::vector<Key<Vec2>> scale;
  bool operator==(const BoneTimeline&) const = default;
};

struct AttachmentTimeline {
  int slot = 0;
  /// Attachment name from each key's time on; empty hides the slot.
  std::vector<Key<std::string>> keys;
  bool operator==(const AttachmentTimeline&) const = default;
};

struct ColorTimeline {
  int slot = 0;
  std::vector<Key<Color>> keys;
  bool operator==(const ColorTimeline&) const = default;
};

struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonData::events
  bool operator==(const EventKey&) const = default;
};

class Skeleton;

/// A keyframed animation under its full name ("Basic/walk_2").
struct Animation {
  std::string name;
  /// Seconds.
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<AttachmentTimeline> attachments;
  std::vector<ColorTimeline> colors;
  /// Sorted by time.
  std::vector<EventKey> events;
  bool operator==(const Animation&) const = default;
};

/// A whole rig as read from its file: shared by every skeleton made from it.
class SkeletonData {
 public:
  std::string name;
  std::vector<BoneData> bones;
  /// In draw order, back to front.
  std::vector<SlotData> slots;
  Skin defaultSkin;
  /// The looks, in the order the game numbers them.
  std::vector<Skin> skins;
  std::vector<EventData> events;
  std::vector<Animation> animations;

  /// Builds the name indexes and the polygons' triangles; call after filling the lists.
  void Index();

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  int FindSkin(std::string_view name) const;
  int FindEvent(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;

  bool operator==(const SkeletonData& o) const {
    return name == o.name && bones == o.bones && slots == o.slots && defaultSkin == o.defaultSkin && skins == o.skins &&
           events == o.events && animations == o.animations;
  }

 private:
  std::unordered_map<std::string, int> boneIndex_, slotIndex_, skinIndex_, eventIndex_, animationIndex_;
};

}  // namespace engine::anim
