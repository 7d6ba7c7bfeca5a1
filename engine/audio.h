#pragma once
// Sound and music: the one audio object with the global volumes and the module's named
// lists of order positions, sound samples with several voices, and the tracker module.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cMusic;

class cAudio {
 public:
  // Opens the sound device; when that fails the game stays silent and works on.
  cAudio();
  ~cAudio();
  cAudio(const cAudio&) = delete;
  cAudio& operator=(const cAudio&) = delete;

  void Update();
  void Pause();
  void Resume();
  void SetSampleVolume(float volume);
  void SetMusicVolume(float volume);

  // Reads the module and its position lists from an XML file.
  bool LoadMusic(const std::string& xmlFile);
  // Switches to a list and plays a random position of it; the current list goes on undisturbed.
  void PlayList(const std::string& name);
  void PlayNextRandom();
  // Plays a random position of another list without making it current.
  void PlayRandomFrom(const std::string& name);
  void ClearOneShot();
  void PlayCurrent();

  bool initialised = false;
  float sampleVolume = 1.0f;
  float musicVolume = 1.0f;
  std::map<std::string, std::vector<int32_t>> lists;
  const std::vector<int32_t>* currentList = nullptr;
  uint32_t currentIndex = 0;
  bool oneShot = false;
  cMusic* music = nullptr;
};

extern cAudio* g_Audio;

class cSoundEffect {
 public:
  cSoundEffect();
  cSoundEffect(const std::string& file, uint32_t voices);
  cSoundEffect(const std::string& file, int voices) : cSoundEffect(file, static_cast<uint32_t>(voices)) {}
  cSoundEffect(const std::string& file, bool loop);
  virtual ~cSoundEffect();
  cSoundEffect(const cSoundEffect&) = delete;
  cSoundEffect& operator=(const cSoundEffect&) = delete;

  bool Load(const std::string& file, uint32_t voices, bool loop);
  void Play();
  void Stop();

  uint32_t sample = 0;
  std::string name;
};

class cMusic {
 public:
  explicit cMusic(const std::string& file);
  virtual ~cMusic();
  cMusic(const cMusic&) = delete;
  cMusic& operator=(const cMusic&) = delete;

  bool Load(const std::string& file);
  // The given order position at row 0.
  void SetPosition(uint16_t order);
  void Play(bool restart);

  uint32_t handle = 0;
};
