/*
 * Prepares a loaded rig for use and answers lookups by name. Index must run once the lists are
 * filled, since the Find methods read only the maps it builds, and again after names or order
 * change, because the maps hold positions in the lists.
 */
#include "engine/anim/skeleton_data.h"

#include "engine/render/triangulate.h"

namespace engine::anim {

const Attachment* Skin::Find(int slot, const std::string& attachmentName) const {
  auto it = attachments.find({slot, attachmentName});
  return it == attachments.end() ? nullptr : &it->second;
}

namespace {

template <class List>
void IndexNames(const List& list, std::unordered_map<std::string, int>& index) {
  index.clear();
  // emplace keeps an existing entry, so the first of two equal names wins: "a", "b", "a" maps "a"
  // to 0.
  for (size_t i = 0; i < list.size(); ++i) index.emplace(list[i].name, static_cast<int>(i));
}

int Lookup(const std::unordered_map<std::string, int>& index, std::string_view name) {
  auto it = index.find(std::string(name));
  return it == index.end() ? -1 : it->second;
}

void Triangulate(Skin& skin) {
  for (auto& [key, attachment] : skin.attachments) {
    // Replaces earlier triangles, so running Index again does not pile them up.
    for (Polygon& p : attachment.polygons) p.triangles = render::Triangulate(p.points);
  }
}

}  // namespace

void SkeletonData::Index() {
  IndexNames(bones, boneIndex_);
  IndexNames(slots, slotIndex_);
  IndexNames(skins, skinIndex_);
  IndexNames(events, eventIndex_);
  IndexNames(animations, animationIndex_);
  Triangulate(defaultSkin);
  for (Skin& s : skins) Triangulate(s);
}

int SkeletonData::FindBone(std::string_view n) const { return Lookup(boneIndex_, n); }
int SkeletonData::FindSlot(std::string_view n) const { return Lookup(slotIndex_, n); }
int SkeletonData::FindSkin(std::string_view n) const { return Lookup(skinIndex_, n); }
int SkeletonData::FindEvent(std::string_view n) const { return Lookup(eventIndex_, n); }

const Animation* SkeletonData::FindAnimation(std::string_view n) const {
  int i = Lookup(animationIndex_, n);
  // The pointer leads into the vector and holds only while the animations list is left unchanged.
  return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

}  // namespace engine::anim
