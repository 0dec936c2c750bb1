/*
 * Turns rig files in JSON into SkeletonData and back. LoadRig reads an asset through ReadRig and
 * remembers the result by path. ReadRig parses the text and has ReadAll fill the data section by
 * section, so that later sections can look up names from earlier ones. The readers work through
 * Field, which pairs a value with its path and throws RigError at the first fault; ReadRig turns
 * that into an error text, so a rig comes back whole or not at all. WriteRig goes the other way,
 * writing names in place of indices.
 */
#include "engine/anim/rig_file.h"

#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/file_io.h"

namespace engine::anim {
namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Carries a finished message, path included, from any depth of the readers up to ReadRig, which
// handles it apart from the JSON library's own exceptions.
struct RigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads one JSON value strictly; every complaint names the field's path.
class Field {
 public:
  // Keeps a reference to the value, not a copy, so the parsed document must outlive each Field
  // made from it.
  Field(const json& j, std::string path) : j_(j), path_(std::move(path)) {}

  [[noreturn]] void Fail(std::string_view what) const { throw RigError(fmt::format("{}: {}", path_, what)); }
  const json& value() const { return j_; }
  const std::string& path() const { return path_; }

  bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }
  // For required keys: a missing one throws with its full path, as in "rig.json.bones[3].name:
  // missing". Optional keys are tested with Has first.
  Field operator[](const char* key) const {
    if (!j_.is_object()) Fail("expected an object");
    auto it = j_.find(key);
    if (it == j_.end()) throw RigError(fmt::format("{}.{}: missing", path_, key));
    return Field(*it, fmt::format("{}.{}", path_, key));
  }
  // Checks nothing itself. Call Size first, as the loops here do: it refuses anything but an array
  // and gives the bound for i.
  Field At(size_t i) const { return Field(j_[i], fmt::format("{}[{}]", path_, i)); }
  size_t Size() const {
    if (!j_.is_array()) Fail("expected an array");
    return j_.size();
  }
  float Float() const {
    if (!j_.is_number()) Fail("expected a number");
    return j_.get<float>();
  }
  // The fallback stands in for an absent key only; a value of the wrong type still fails.
  float Float(const char* key, float fallback) const { return Has(key) ? (*this)[key].Float() : fallback; }
  bool Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    Field f = (*this)[key];
    if (!f.j_.is_boolean()) f.Fail("expected true or false");
    return f.j_.get<bool>();
  }
  std::string String() const {
    if (!j_.is_string()) Fail("expected a text");
    return j_.get<std::string>();
  }
  std::string String(const char* key, std::string fallback) const {
    return Has(key) ? (*this)[key].String() : fallback;
  }
  Vec2 Pair() const {
    if (!j_.is_array() || j_.size() != 2 || !j_[0].is_number() || !j_[1].is_number()) Fail("expected [x, y]");
    return {j_[0].get<float>(), j_[1].get<float>()};
  }
  Color ColorValue() const {
    std::string s = String();
    unsigned v = 0;
    int used = 0;
    // The length alone would let "ff00zz80" through. There sscanf stops after four characters, %n
    // stores 4, and the comparison with 8 fails. %n does not count in the return value, hence the
    // 1.
    if (s.size() != 8 || std::sscanf(s.c_str(), "%8x%n", &v, &used) != 1 || used != 8) Fail("expected RRGGBBAA");
    return Color::FromRGBA(v);
  }

 private:
  const json& j_;
  std::string path_;
};

// Lookups answer an unknown name with a negative index. Stopping it here matters because later
// code, WriteRig among it, uses these indices without a check.
int NamedIndex(const Field& f, int index) {
  if (index < 0) f.Fail(fmt::format("unknown name \"{}\"", f.value().is_string() ? f.value().get<std::string>() : ""));
  return index;
}

PhysicsHints ReadHints(const Field& f) {
  PhysicsHints h;
  h.box = f["box"].Pair();
  if (h.box.x <= 0 || h.box.y <= 0) f["box"].Fail("sizes must be above 0");
  if (f.Has("offset")) h.boxOffset = f["offset"].Pair();
  h.mass = f["mass"].Float();
  if (!(h.mass > 0)) f["mass"].Fail("must be above 0");
  if (f.Has("limits")) {
    Vec2 l = f["limits"].Pair();
    // Equal limits pass and hold the hinge at a single angle.
    if (l.x > l.y) f["limits"].Fail("lower limit above upper");
    h.limitMin = l.x;
    h.limitMax = l.y;
  }
  h.hand = f.Bool("hand", false);
  h.bleeding = f.Bool("bleeding", false);
  h.burning = f.Bool("burning", false);
  h.leg = f.Bool("leg", false);
  return h;
}

// A parent must be listed before its children, since FindBone knows just the bones read so far.
// Each parent index is therefore lower than the bone's own, and code that walks the list in order,
// such as BuildRagdoll, meets ancestors first.
void ReadBones(const Field& list, SkeletonData& d) {
  for (size_t i = 0; i < list.Size(); ++i) {
    Field b = list.At(i);
    BoneData bone;
    bone.name = b["name"].String();
    if (d.FindBone(bone.name) >= 0) b["name"].Fail("a bone of that name comes earlier");
    if (b.Has("parent")) {
      // For the first bone any parent name is still unknown and fails, so bone 0 is the root and
      // the others hang below it.
      bone.parent = NamedIndex(b["parent"], d.FindBone(b["parent"].String()));
    } else if (i > 0) {
      b.Fail("only the first bone has no parent");
    }
    bone.position = {b.Float("x", 0), b.Float("y", 0)};
    bone.rotation = b.Float("rotation", 0);
    bone.scale = {b.Float("scaleX", 1), b.Float("scaleY", 1)};
    bone.length = b.Float("length", 0);
    if (b.Has("physics")) bone.physics = ReadHints(b["physics"]);
    d.bones.push_back(std::move(bone));
    // Indexed again after each bone, so that the next one can find it as its parent or as a
    // duplicate.
    d.Index();
  }
  if (d.bones.empty()) list.Fail("a rig needs at least one bone");
}

void ReadSlots(const Field& list, SkeletonData& d) {
  for (size_t i = 0; i < list.Size(); ++i) {
    Field s = list.At(i);
    SlotData slot;
    slot.name = s["name"].String();
    slot.bone = NamedIndex(s["bone"], d.FindBone(s["bone"].String()));
    slot.attachment = s.String("attachment", "");
    if (s.Has("color")) slot.color = s["color"].ColorValue();
    d.slots.push_back(std::move(slot));
  }
  // Once is enough, as slots do not refer to one another; the skins read next look them up by
  // name.
  d.Index();
}

Polygon ReadPolygon(const Field& f) {
  Polygon p;
  p.color = f["color"].ColorValue();
  Field pts = f["points"];
  size_t n = pts.Size();
  // Coordinates form one flat list, x0, y0, x1, y1 and so on. A triangle, the least allowed, takes
  // 6 numbers, and an odd count means half a pair is missing.
  if (n < 6 || n % 2 != 0) pts.Fail("expected at least three x, y pairs");
  for (size_t i = 0; i < n; i += 2) p.points.push_back({pts.At(i).Float(), pts.At(i + 1).Float()});
  return p;
}

// The file nests slot name, attachment name and a list of polygons; the skin flattens this into
// one map keyed by slot index and attachment name. Fields for the inner levels are built by hand
// because their keys come from iteration, and errors should still show the whole path.
Skin ReadSkin(const Field& f, const SkeletonData& d) {
  Skin skin;
  skin.name = f["name"].String();
  Field slots = f["attachments"];
  if (!slots.value().is_object()) slots.Fail("expected an object of slots");
  for (auto& [slotName, attachments] : slots.value().items()) {
    Field slotField(attachments, fmt::format("{}.{}", slots.path(), slotName));
    int slot = d.FindSlot(slotName);
    if (slot < 0) slotField.Fail("no such slot");
    if (!attachments.is_object()) slotField.Fail("expected an object of attachments");
    for (auto& [name, polygons] : attachments.items()) {
      Field a(polygons, fmt::format("{}.{}", slotField.path(), name));
      Attachment att;
      for (size_t i = 0; i < a.Size(); ++i) att.polygons.push_back(ReadPolygon(a.At(i)));
      skin.attachments[{slot, name}] = std::move(att);
    }
  }
  return skin;
}

// The order check is what allows sampling by binary search. Equal times are accepted and make a
// jump: after keys of 0 and 90 both at 1 s, the value switches without a blend. A key's curve
// governs the stretch from it to the next key.
template <class T, class ReadValue>
std::vector<Key<T>> ReadKeys(const Field& list, ReadValue read) {
  std::vector<Key<T>> keys;
  for (size_t i = 0; i < list.Size(); ++i) {
    Field k = list.At(i);
    Key<T> key;
    key.time = k["time"].Float();
    if (key.time < 0 || (!keys.empty() && key.time < keys.back().time)) k["time"].Fail("keys must run forward from 0");
    key.value = read(k);
    key.stepped = k.String("curve", "linear") == "stepped";
    keys.push_back(std::move(key));
  }
  return keys;
}

// Keys are in order, so the last one is the latest; an empty timeline leaves t unchanged.
float LastKey(float t, const auto& keys) { return keys.empty() ? t : std::max(t, keys.back().time); }

Animation ReadAnimation(const Field& f, const SkeletonData& d) {
  Animation a;
  a.name = f["name"].String();
  float end = 0;
  if (f.Has("bones")) {
    Field bones = f["bones"];
    for (size_t i = 0; i < bones.Size(); ++i) {
      Field b = bones.At(i);
      BoneTimeline t;
      t.bone = NamedIndex(b["bone"], d.FindBone(b["bone"].String()));
      if (b.Has("rotate")) t.rotate = ReadKeys<float>(b["rotate"], [](const Field& k) { return k["angle"].Float(); });
      if (b.Has("translate"))
        t.translate = ReadKeys<Vec2>(b["translate"], [](const Field& k) { return k["xy"].Pair(); });
      if (b.Has("scale")) t.scale = ReadKeys<Vec2>(b["scale"], [](const Field& k) { return k["xy"].Pair(); });
      end = LastKey(LastKey(LastKey(end, t.rotate), t.translate), t.scale);
      a.bones.push_back(std::move(t));
    }
  }
  if (f.Has("slots")) {
    Field slots = f["slots"];
    for (size_t i = 0; i < slots.Size(); ++i) {
      Field s = slots.At(i);
      int slot = NamedIndex(s["slot"], d.FindSlot(s["slot"].String()));
      // One entry may hold both kinds of timeline, or two entries may name the same slot, which is
      // how WriteAnimation puts them out.
      if (s.Has("attachment")) {
        AttachmentTimeline t{
            slot, ReadKeys<std::string>(s["attachment"], [](const Field& k) { return k.String("name", ""); })};
        end = LastKey(end, t.keys);
        a.attachments.push_back(std::move(t));
      }
      if (s.Has("color")) {
        ColorTimeline t{slot, ReadKeys<Color>(s["color"], [](const Field& k) { return k["color"].ColorValue(); })};
        end = LastKey(end, t.keys);
        a.colors.push_back(std::move(t));
      }
    }
  }
  if (f.Has("events")) {
    Field events = f["events"];
    for (size_t i = 0; i < events.Size(); ++i) {
      Field e = events.At(i);
      EventKey k{e["time"].Float(), NamedIndex(e["name"], d.FindEvent(e["name"].String()))};
      if (k.time < 0 || (!a.events.empty() && k.time < a.events.back().time)) e["time"].Fail("events must run forward");
      end = std::max(end, k.time);
      a.events.push_back(k);
    }
  }
  // Without a stated duration the animation ends at its last key or event: keys up to 1.2 and an
  // event at 1.5 give 1.5. A longer duration holds the last values; a shorter one would cut keys
  // off. The test can only trip when the field is present, so looking it up for the message cannot
  // fail.
  a.duration = f.Float("duration", end);
  if (a.duration < end) f["duration"].Fail("shorter than its last key");
  return a;
}

// The order matters: slots name bones, skins name slots, and animations name bones, slots and
// events. Each section has to be read and indexed before another looks into it.
void ReadAll(const Field& root, SkeletonData& d) {
  d.name = root.String("name", "");
  ReadBones(root["bones"], d);
  ReadSlots(root["slots"], d);
  if (root.Has("default")) {
    d.defaultSkin = ReadSkin(root["default"], d);
  }
  if (root.Has("skins")) {
    Field skins = root["skins"];
    for (size_t i = 0; i < skins.Size(); ++i) {
      Skin s = ReadSkin(skins.At(i), d);
      for (const Skin& other : d.skins) {
        if (other.name == s.name) skins.At(i)["name"].Fail("a skin of that name comes earlier");
      }
      d.skins.push_back(std::move(s));
    }
  }
  if (root.Has("events")) {
    Field events = root["events"];
    for (size_t i = 0; i < events.Size(); ++i) {
      Field e = events.At(i);
      d.events.push_back(
          {e["name"].String(), static_cast<int>(e.Float("int", 0)), e.Float("float", 0), e.String("string", "")});
    }
  }
  // Makes the events findable before ReadAnimation resolves them by name.
  d.Index();
  if (root.Has("animations")) {
    Field list = root["animations"];
    for (size_t i = 0; i < list.Size(); ++i) {
      Animation a = ReadAnimation(list.At(i), d);
      if (d.FindAnimation(a.name)) list.At(i)["name"].Fail("an animation of that name comes earlier");
      d.animations.push_back(std::move(a));
      // Lets FindAnimation see this animation when the next one is checked for a duplicate name.
      d.Index();
    }
  }
}

// Floats written by their shortest text, so a file reads back to the same floats.
double Num(float v) { return std::stod(fmt::format("{}", v)); }
// Goes through Num so that 0.1f is written as 0.1; widened directly it would come out as
// 0.10000000149011612.
ojson Pair(Vec2 v) { return ojson::array({Num(v.x), Num(v.y)}); }
// Keeps eight bits a channel: 0.5 becomes 127.5, rounds to 128 and is written as 80. The clamp
// holds each channel to two digits; 1.5 would otherwise give 17f and break the eight characters
// ColorValue expects.
std::string Hex(Color c) {
  auto b = [](float v) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(v) * 255)); };
  return fmt::format("{:02x}{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b), b(c.a));
}

ojson WriteSkin(const Skin& s, const SkeletonData& d) {
  // Made an object from the start so that a skin without attachments is written as {} and not
  // null, which ReadSkin refuses. The arrays are created explicitly for the same reason, as Size
  // fails on null.
  ojson slots = ojson::object();
  for (auto& [key, att] : s.attachments) {
    ojson polys = ojson::array();
    for (const Polygon& p : att.polygons) {
      ojson pts = ojson::array();
      for (Vec2 v : p.points) {
        pts.push_back(Num(v.x));
        pts.push_back(Num(v.y));
      }
      polys.push_back({{"color", Hex(p.color)}, {"points", std::move(pts)}});
    }
    slots[d.slots[static_cast<size_t>(key.first)].name][key.second] = std::move(polys);
  }
  return {{"name", s.name}, {"attachments", std::move(slots)}};
}

// The write function stores the value under the name its timeline uses and has to match the read
// function passed to ReadKeys. Linear is the reader's default, so only stepped keys name their
// curve.
template <class T, class WriteValue>
ojson WriteKeys(const std::vector<Key<T>>& keys, WriteValue write) {
  ojson out = ojson::array();
  for (const auto& k : keys) {
    ojson j = {{"time", Num(k.time)}};
    write(j, k.value);
    if (k.stepped) j["curve"] = "stepped";
    out.push_back(std::move(j));
  }
  return out;
}

ojson WriteAnimation(const Animation& a, const SkeletonData& d) {
  // The duration is written even when it equals the last key, because a longer one could not be
  // recovered from the keys.
  ojson j = {{"name", a.name}, {"duration", Num(a.duration)}};
  if (!a.bones.empty()) {
    ojson bones = ojson::array();
    for (const BoneTimeline& t : a.bones) {
      ojson b = {{"bone", d.bones[static_cast<size_t>(t.bone)].name}};
      if (!t.rotate.empty()) b["rotate"] = WriteKeys(t.rotate, [](ojson& k, float v) { k["angle"] = Num(v); });
      if (!t.translate.empty()) b["translate"] = WriteKeys(t.translate, [](ojson& k, Vec2 v) { k["xy"] = Pair(v); });
      if (!t.scale.empty()) b["scale"] = WriteKeys(t.scale, [](ojson& k, Vec2 v) { k["xy"] = Pair(v); });
      bones.push_back(std::move(b));
    }
    j["bones"] = std::move(bones);
  }
  if (!a.attachments.empty() || !a.colors.empty()) {
    ojson slots = ojson::array();
    for (const AttachmentTimeline& t : a.attachments) {
      slots.push_back({{"slot", d.slots[static_cast<size_t>(t.slot)].name},
                       {"attachment", WriteKeys(t.keys, [](ojson& k, const std::string& v) { k["name"] = v; })}});
    }
    for (const ColorTimeline& t : a.colors) {
      slots.push_back({{"slot", d.slots[static_cast<size_t>(t.slot)].name},
                       {"color", WriteKeys(t.keys, [](ojson& k, Color v) { k["color"] = Hex(v); })}});
    }
    j["slots"] = std::move(slots);
  }
  if (!a.events.empty()) {
    ojson events = ojson::array();
    for (const EventKey& e : a.events)
      events.push_back({{"time", Num(e.time)}, {"name", d.events[static_cast<size_t>(e.event)].name}});
    j["events"] = std::move(events);
  }
  return j;
}

}  // namespace

// Opens no file; fileName only heads the paths in messages. With exceptions turned off, parse
// reports bad syntax through a discarded value. When a reader throws, the partly filled data is
// dropped and the result holds null and the message.
RigReadResult ReadRig(const std::string& jsonText, const std::string& fileName) {
  json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) return {nullptr, fmt::format("{}: not valid JSON", fileName)};
  auto data = std::make_shared<SkeletonData>();
  try {
    ReadAll(Field(root, fileName), *data);
  } catch (const RigError& e) {
    return {nullptr, e.what()};
  } catch (const json::exception& e) {
    return {nullptr, fmt::format("{}: {}", fileName, e.what())};
  }
  return {std::move(data), {}};
}

// The bone values left out must match the fallbacks in ReadBones: 0 for position, rotation and
// length, 1 for scale. Changing a default on one side alone would alter rigs on their way through
// a file.
ojson WriteRig(const SkeletonData& d) {
  ojson bones = ojson::array();
  for (const BoneData& b : d.bones) {
    ojson j = {{"name", b.name}};
    // Bones go out in stored order, so a parent's name still comes before its children when the
    // file is read back.
    if (b.parent >= 0) j["parent"] = d.bones[static_cast<size_t>(b.parent)].name;
    if (b.position.x != 0) j["x"] = Num(b.position.x);
    if (b.position.y != 0) j["y"] = Num(b.position.y);
    if (b.rotation != 0) j["rotation"] = Num(b.rotation);
    if (b.scale.x != 1) j["scaleX"] = Num(b.scale.x);
    if (b.scale.y != 1) j["scaleY"] = Num(b.scale.y);
    if (b.length != 0) j["length"] = Num(b.length);
    if (b.physics) {
      const PhysicsHints& h = *b.physics;
      ojson p = {{"box", Pair(h.box)},
                 {"offset", Pair(h.boxOffset)},
                 {"mass", Num(h.mass)},
                 {"limits", Pair({h.limitMin, h.limitMax})}};
      if (h.hand) p["hand"] = true;
      if (h.bleeding) p["bleeding"] = true;
      if (h.burning) p["burning"] = true;
      if (h.leg) p["leg"] = true;
      j["physics"] = std::move(p);
    }
    bones.push_back(std::move(j));
  }
  ojson slots = ojson::array();
  for (const SlotData& s : d.slots) {
    ojson j = {{"name", s.name}, {"bone", d.bones[static_cast<size_t>(s.bone)].name}};
    if (!s.attachment.empty()) j["attachment"] = s.attachment;
    if (!Polygon::ColorEq(s.color, Color::white())) j["color"] = Hex(s.color);
    slots.push_back(std::move(j));
  }
  ojson skins = ojson::array();
  for (const Skin& s : d.skins) skins.push_back(WriteSkin(s, d));
  ojson events = ojson::array();
  for (const EventData& e : d.events) {
    ojson j = {{"name", e.name}};
    if (e.intValue) j["int"] = e.intValue;
    if (e.floatValue != 0) j["float"] = Num(e.floatValue);
    if (!e.stringValue.empty()) j["string"] = e.stringValue;
    events.push_back(std::move(j));
  }
  ojson animations = ojson::array();
  for (const Animation& a : d.animations) animations.push_back(WriteAnimation(a, d));
  return {{"name", d.name},
          {"bones", std::move(bones)},
          {"slots", std::move(slots)},
          {"default", WriteSkin(d.defaultSkin, d)},
          {"skins", std::move(skins)},
          {"events", std::move(events)},
          {"animations", std::move(animations)}};
}

namespace {
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const SkeletonData> LoadRig(const std::string& assetPath) {
  auto& cache = Cache();
  if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
  std::shared_ptr<const SkeletonData> data;
  auto text = platform::ReadFile(platform::AssetsFolder() / assetPath);
  if (!text) {
    LogError(fmt::format("[Rig] {}: cannot be read", assetPath));
  } else {
    RigReadResult r = ReadRig(*text, assetPath);
    if (r) {
      data = r.data;
    } else {
      LogError(fmt::format("[Rig] {}", r.error));
    }
  }
  // A failed load is stored as null too, so a broken asset is logged once and not read again until
  // ClearRigCache.
  cache[assetPath] = data;
  return data;
}

// Drops only the cache's own references. Rigs in use live on with their holders, and the next
// LoadRig of the same path builds a separate object, so pointers into the old and new data must
// not be mixed.
void ClearRigCache() { Cache().clear(); }

}  // namespace engine::anim
