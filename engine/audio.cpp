/*
 * Wraps the BASS sound library so that callers need not know whether a device was opened. The one
 * cAudio opens and frees the device, and sound loading is refused until g_Audio points to an
 * initialised one, so it must be built first. Samples and music then keep a library handle, where
 * 0 means nothing is loaded and turns playing into a no-op. Background music is a single module:
 * named lists hold order positions in it, and changing the tune means jumping to another position.
 */
#include "engine/audio.h"

#include <cmath>
#include <functional>

#include <tinyxml.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/xml.h"
#include "platform/audio.h"
#include "platform/runtime.h"

cAudio* g_Audio = nullptr;

namespace {

bool AudioReady() { return g_Audio && g_Audio->initialised; }

// A loose file is handed over by its path, anything else as the bytes read from the archives.
uint32_t LoadAudioData(const std::string& file,
                       const std::function<uint32_t(bool memory, const void* data, uint32_t size)>& load) {
  // The path and the archive bytes are locals that die on return, so `load` must have finished
  // with them by then. A result of 0 stands for failure, both here and from the callback.
  if (g_FileManager && g_FileManager->ExistsOnDisk(file)) {
    std::string path = g_FileManager->ResolveOnDisk(file);
    return load(false, path.c_str(), 0);
  }
  cFileData data;
  if (!g_FileManager || !g_FileManager->Open(file, data)) return 0;
  return load(true, data.data, data.size);
}

// Volumes reach the library as whole percents, truncated.
uint32_t Percent(float volume) {
  float scaled = std::trunc(volume * 100.0f);
  // Written as a negated test so that NaN ends as 0 too. A volume of 0.557 becomes 55, and 1.5 is
  // held at 100.
  if (!(scaled > 0.0f)) return 0;
  return scaled > 100.0f ? 100u : static_cast<uint32_t>(scaled);
}

}  // namespace

// ---- cAudio ----

cAudio::cAudio() {
  platform::AudioSystem& audio = platform::Audio();
  // Only the high word is compared, so builds that differ in the low word are accepted. On a
  // mismatch `initialised` stays false, which keeps Update, Pause and the volume setters away from
  // the library.
  if ((audio.GetVersion() >> 16) != 0x0203) {
    LOG_ERROR("(cAudio) BASS bad version...");
    return;
  }
  if (!audio.Init(-1, 44100, platform::kDevice3D)) {
    LOG_ERROR("(cAudio) BASS has been not initialized...");
    return;
  }
  initialised = true;
}

cAudio::~cAudio() {
  if (initialised) {
    // The module goes before the device is freed, because its destructor still calls the library.
    delete music;
    music = nullptr;
    currentList = nullptr;
    lists.clear();
    platform::Audio().Free();
  }
}

void cAudio::Update() {
  if (initialised) platform::Audio().Update();
}

void cAudio::Pause() {
  if (initialised) platform::Audio().Pause();
}

void cAudio::Resume() {
  if (initialised) platform::Audio().Start();
}

void cAudio::SetSampleVolume(float volume) {
  // Kept as given even without a device; only the library's copy is clamped to whole percents.
  sampleVolume = volume;
  if (initialised) platform::Audio().SetConfig(platform::kConfigSampleVolume, Percent(volume));
}

void cAudio::SetMusicVolume(float volume) {
  musicVolume = volume;
  if (initialised) platform::Audio().SetConfig(platform::kConfigMusicVolume, Percent(volume));
}

bool cAudio::LoadMusic(const std::string& xmlFile) {
  if (!initialised) return false;
  TiXmlDocument document;
  if (!LoadXml(&document, xmlFile)) return false;
  TiXmlElement* root = document.RootElement();
  const char* moduleFile = root ? root->Attribute("file") : nullptr;
  if (!moduleFile) {
    LOG_ERROR("(cAudio) %s names no music file", xmlFile.c_str());
    return false;
  }
  for (TiXmlElement* list = root->FirstChildElement(); list; list = list->NextSiblingElement()) {
    // A name used twice keeps the second list; the vector itself stays, so a current list stays valid.
    std::vector<int32_t>& positions = lists[list->Value()];
    positions.clear();
    for (TiXmlElement* pos = list->FirstChildElement(); pos; pos = pos->NextSiblingElement()) {
      int order = 0;
      const char* text = pos->Attribute("pos");
      if (!text || !platform::ParseInt(text, order)) order = 0;
      positions.push_back(order);
    }
  }
  // The old module goes only after the XML has been read and names a file, so a failed read leaves
  // it in place.
  delete music;
  music = new cMusic(moduleFile);
  return true;
}

void cAudio::PlayCurrent() {
  // LoadMusic may refill the current list with fewer positions, so the index is checked again
  // here; this also covers an empty list.
  if (!currentList || currentIndex >= currentList->size() || !music) return;
  music->SetPosition(static_cast<uint16_t>((*currentList)[currentIndex]));
  music->Play(false);
}

void cAudio::PlayList(const std::string& name) {
  auto it = lists.find(name);
  // Asking for the list that is already current ends here, so callers may repeat the request
  // without restarting the tune.
  if (it == lists.end() || currentList == &it->second) return;
  currentList = &it->second;
  // An empty list becomes current and plays nothing.
  currentIndex = currentList->empty() ? 0 : static_cast<uint32_t>(platform::Rand()) % currentList->size();
  PlayCurrent();
}

void cAudio::PlayNextRandom() {
  if (!currentList || currentList->empty()) return;
  // The cast to unsigned keeps the remainder from being negative. The same position may come up
  // twice running.
  currentIndex = static_cast<uint32_t>(platform::Rand()) % currentList->size();
  PlayCurrent();
}

// currentList and currentIndex stay as they are, so a later PlayCurrent goes back to the earlier
// position. The flag is set even when no module is loaded.
void cAudio::PlayRandomFrom(const std::string& name) {
  auto it = lists.find(name);
  if (it == lists.end() || it->second.empty()) return;
  const std::vector<int32_t>& positions = it->second;
  int32_t order = positions[static_cast<uint32_t>(platform::Rand()) % positions.size()];
  if (music) {
    music->SetPosition(static_cast<uint16_t>(order));
    music->Play(false);
  }
  oneShot = true;
}

void cAudio::ClearOneShot() { oneShot = false; }

// ---- cSoundEffect ----

cSoundEffect::cSoundEffect() = default;

cSoundEffect::cSoundEffect(const std::string& file, uint32_t voices) { Load(file, voices, false); }

cSoundEffect::cSoundEffect(const std::string& file, bool loop) { Load(file, 1, loop); }

cSoundEffect::~cSoundEffect() {
  if (sample) platform::Audio().SampleFree(sample);
}

bool cSoundEffect::Load(const std::string& file, uint32_t voices, bool loop) {
  name = file;
  if (!AudioReady()) return false;
  // Loading again replaces the sample instead of leaking it.
  if (sample) {
    platform::Audio().SampleFree(sample);
    sample = 0;
  }
  uint32_t flags = loop ? platform::kSampleLoop : 0;
  sample = LoadAudioData(file, [&](bool memory, const void* data, uint32_t size) {
    return platform::Audio().SampleLoad(memory, data, 0, size, voices, flags);
  });
  if (!sample) {
    // "(cSoundEffect) ne mogu zagru" in the Windows-1251 code page.
    LOG_ERROR("(cSoundEffect) \xed\xe5 \xec\xee\xe3\xf3 \xe7\xe0\xe3\xf0\xf3 %s", name.c_str());
    return false;
  }
  return true;
}

void cSoundEffect::Play() {
  if (!sample) return;
  platform::AudioSystem& audio = platform::Audio();
  audio.ChannelPlay(audio.SampleGetChannel(sample, false), false);
}

void cSoundEffect::Stop() {
  if (sample) platform::Audio().SampleStop(sample);
}

// ---- cMusic ----

cMusic::cMusic(const std::string& file) { Load(file); }

cMusic::~cMusic() {
  if (handle) platform::Audio().MusicFree(handle);
}

bool cMusic::Load(const std::string& file) {
  if (!AudioReady()) return false;
  // After a failed reload the handle is 0, so the old module is gone and Play does nothing.
  if (handle) {
    platform::Audio().MusicFree(handle);
    handle = 0;
  }
  handle = LoadAudioData(file, [](bool memory, const void* data, uint32_t size) {
    return platform::Audio().MusicLoad(memory, data, 0, size, platform::kMusicRamps, 0);
  });
  if (!handle) {
    // "(cMusic) ne mogu zagruzit'" in the Windows-1251 code page.
    LOG_ERROR("(cMusic) \xed\xe5 \xec\xee\xe3\xf3 \xe7\xe0\xe3\xf0\xf3\xe7\xe8\xf2\xfc %s", file.c_str());
    return false;
  }
  return true;
}

void cMusic::SetPosition(uint16_t order) {
  if (handle) platform::Audio().ChannelSetPosition(handle, platform::MakeMusicPos(order, 0));
}

void cMusic::Play(bool restart) {
  if (handle) platform::Audio().ChannelPlay(handle, restart);
}
