// Sounds as integer handles over SDL_mixer. Each sound owns as many mixer
// channels as it has buffers and plays on them in turn, so a sound fired
// again while it still plays is heard twice instead of cut short. Music
// comes through here too, as the game loads its pieces as sounds.
#include "platform/Platform.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "HostFiles.h"
#include "SdlContext.h"
#include "SoundVolume.h"

namespace sdlplatform {
namespace {

// More copies of one sound at once than this only make noise.
constexpr int kMaxBuffers = 16;

struct Sound {
  Mix_Chunk* chunk = nullptr;
  std::vector<int> channels;
  std::size_t next = 0;  // the buffer the next play takes
  int mixVolume = kMixMaxVolume;
};

struct SoundState {
  bool mixerStarted = false;
  bool open = false;
  std::map<int, Sound> sounds;
  int next = 1;
  int channelCount = 0;
  std::vector<int> freeChannels;  // of released sounds, for the next load
};

SoundState& sound() {
  static SoundState s;
  return s;
}

Sound* findSound(int handle) {
  auto it = sound().sounds.find(handle);
  return it == sound().sounds.end() ? nullptr : &it->second;
}

int takeChannel() {
  SoundState& s = sound();
  if (!s.freeChannels.empty()) {
    const int channel = s.freeChannels.back();
    s.freeChannels.pop_back();
    return channel;
  }
  Mix_AllocateChannels(s.channelCount + 1);
  return s.channelCount++;
}

void haltAll(const Sound& snd) {
  for (int channel : snd.channels) Mix_HaltChannel(channel);
}

}  // namespace

void startSound() {
  SoundState& s = sound();
  s = SoundState{};
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
  Mix_Init(MIX_INIT_OGG);
  s.mixerStarted = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "Mix_OpenAudio: %s\n", Mix_GetError());
    return;
  }
  s.open = true;
  // Channels are handed to sounds as they load; none are shared.
  Mix_AllocateChannels(0);
}

void stopSound() {
  SoundState& s = sound();
  if (s.open) {
    Mix_HaltChannel(-1);
    for (auto& [handle, snd] : s.sounds) Mix_FreeChunk(snd.chunk);
    Mix_CloseAudio();
  }
  if (s.mixerStarted) Mix_Quit();
  s = SoundState{};
}

}  // namespace sdlplatform

using sdlplatform::findSound;

DXSoundHandle loadSoundFile(const char* path, int buffers) {
  sdlplatform::SoundState& s = sdlplatform::sound();
  std::string host;
  struct stat st;
  if (!s.open || !platformcommon::statHostPath(path, host, st)) return -1;
  Mix_Chunk* chunk = Mix_LoadWAV(host.c_str());
  if (chunk == nullptr) return -1;
  sdlplatform::Sound snd;
  snd.chunk = chunk;
  const int count = std::clamp(buffers, 1, sdlplatform::kMaxBuffers);
  for (int i = 0; i < count; ++i) snd.channels.push_back(sdlplatform::takeChannel());
  const int handle = s.next++;
  s.sounds.emplace(handle, std::move(snd));
  return handle;
}

int playSoundHandle(DXSoundHandle handle, int mode, bool /*fromStart*/) {
  sdlplatform::Sound* snd = findSound(handle);
  if (snd == nullptr) return -1;
  const int channel = snd->channels[snd->next];
  snd->next = (snd->next + 1) % snd->channels.size();
  // A play always starts the sound over, on the buffer whose turn it is.
  Mix_HaltChannel(channel);
  Mix_Volume(channel, snd->mixVolume);
  const int loops = mode == kPlayLoop ? -1 : 0;
  return Mix_PlayChannel(channel, snd->chunk, loops) == channel ? 0 : -1;
}

int isSoundHandlePlaying(DXSoundHandle handle) {
  const sdlplatform::Sound* snd = findSound(handle);
  if (snd == nullptr) return -1;
  for (int channel : snd->channels) {
    if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == snd->chunk) return 1;
  }
  return 0;
}

int stopSoundHandle(DXSoundHandle handle) {
  const sdlplatform::Sound* snd = findSound(handle);
  if (snd == nullptr) return -1;
  sdlplatform::haltAll(*snd);
  return 0;
}

int releaseSoundHandle(DXSoundHandle handle, int /*flags*/) {
  sdlplatform::SoundState& s = sdlplatform::sound();
  auto it = s.sounds.find(handle);
  if (it == s.sounds.end()) return -1;
  sdlplatform::haltAll(it->second);
  Mix_FreeChunk(it->second.chunk);
  s.freeChannels.insert(s.freeChannels.end(), it->second.channels.begin(), it->second.channels.end());
  s.sounds.erase(it);
  return 0;
}

int setSoundHandleVolume(int volume, DXSoundHandle handle) {
  sdlplatform::Sound* snd = findSound(handle);
  if (snd == nullptr) return -1;
  snd->mixVolume = sdlplatform::mixVolumeFor(volume);
  // Heard at once on what already plays, and on every later play.
  for (int channel : snd->channels) Mix_Volume(channel, snd->mixVolume);
  return 0;
}
