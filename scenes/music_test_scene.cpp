/*
 * Builds a scene around one object that carries the jukebox, its looping audio source and the key
 * handler. The song list is filled from the sound bank's clip names, and the song's name is shown
 * on a panel. Keys and on-screen arrows both end in the same NextSong and PrevSong calls.
 */
#include "scenes/music_test_scene.h"

#include "art/palette.h"
#include "art/sounds/sound_bank.h"
#include "core/audio/music_test_board.h"
#include "core/ui/input.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "scenes/ui_build.h"

namespace scenes {
namespace {

namespace pal = art::palette;
using namespace ui_build;

// The arrow keys press the jukebox's buttons.
class JukeboxKeys : public engine::Component {
 public:
  engine::Ref<MusicTest> jukebox;
  void Update() override {
    if (!jukebox) return;
    // Two separate tests: if both keys go down in one frame, the jukebox steps forward and then
    // back.
    if (Input::GetKeyDown(KeyCode::RightArrow)) jukebox->NextSong();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) jukebox->PrevSong();
  }
};

// `icon` serves as both the object's name and its sprite; the picture must be a raycast target to
// receive clicks.
engine::ui::Button& ArrowButton(engine::ui::RectTransform& canvas, float x, const char* icon) {
  auto& rt = Box(icon, canvas, {x, -200}, {180, 180});
  auto& img = Picture(rt, icon);
  img.raycastTarget = true;
  return rt.gameObject().AddComponent<engine::ui::Button>();
}

}  // namespace

void BuildMusicTestScene(engine::Scene& scene) {
  auto& go = scene.CreateGameObject("MusicTest");
  auto& jukebox = go.AddComponent<MusicTest>();
  auto& source = go.AddComponent<engine::AudioSource>();
  source.loop(true);
  jukebox.audioSource = source;
  for (const std::string& name : art::sounds::ClipNames()) jukebox.songs.push_back(art::sounds::GetClip(name));
  go.AddComponent<JukeboxKeys>().jukebox = jukebox;

  auto& canvas = MakeCanvas(scene);
  Picture(FullScreen("Background", canvas), "", pal::navyDeep);
  auto& panel = Box("Panel", canvas, {0, 120}, {1100, 260});
  Picture(panel, "panel").type = engine::ui::ImageType::Sliced;
  jukebox.songNameText = Label(Box("SongName", panel, {0, 0}, {1000, 200}), "", 90, pal::navyDeep);
  // The listeners copy this Ref, so each click can check that the jukebox is still there.
  engine::Ref<MusicTest> ref = jukebox;
  ArrowButton(canvas, -300, "icon_arrow_left").onClick.AddListener([ref] {
    if (ref) ref->PrevSong();
  });
  ArrowButton(canvas, 300, "icon_arrow_right").onClick.AddListener([ref] {
    if (ref) ref->NextSong();
  });
}

}  // namespace scenes
