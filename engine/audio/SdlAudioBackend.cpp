/*
 * Opens the sound device on the first Start, loads a clip once per path and plays voices on mixer
 * channels. channelOf_ leads from voice to channel and owner_ back again, with 0 for a channel
 * without a voice. A voice that ends by itself keeps its entries until Stop, or until a later
 * Start gets its channel. Update and Stop ignore voices without a channel, so callers need not
 * know whether the device opened.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr int kFirstChannels = 32;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Halted first so that no channel still reads a chunk being freed; SDL_WasInit covers SDL having
  // been shut down before this object.
  if (open_ && SDL_WasInit(SDL_INIT_AUDIO)) Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  if (open_ && SDL_WasInit(SDL_INIT_AUDIO)) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlAudioBackend::Open() {
  // A failed open is final: later sounds return here without trying the device or warning again.
  if (open_ || failed_) return open_;
  std::string why;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = Mix_GetError();
    // Balances the SDL_InitSubSystem that succeeded, since the destructor does so only when open_
    // is set.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!why.empty()) {
    failed_ = true;
    Log::Warning("audio: no sound device (" + why + "); sounds stay silent");
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kFirstChannels);
  owner_.assign(kFirstChannels, 0);
  return true;
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.path());
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
  if (!chunk) Log::Error(clip.path() + ": " + Mix_GetError());
  // Failures are stored too, so an unreadable file is logged once and not read again.
  chunks_.emplace(clip.path(), chunk);
  return chunk;
}

void SdlAudioBackend::Apply(int channel, const Mix& mix) {
  const float heard = mix.attenuation > 0 ? mix.volume : 0;  // distance 255 alone is not silence
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(heard, 0.f, 1.f) * MIX_MAX_VOLUME)));
  // Attenuation 1 gives distance 0 and 0.5 gives 128; below, a pan of -90 becomes angle 270.
  const int distance = static_cast<int>(std::lround((1 - std::clamp(mix.attenuation, 0.f, 1.f)) * 255));
  const int angle = static_cast<int>(std::lround(mix.pan)) % 360;
  Mix_SetPosition(channel, static_cast<Sint16>(angle < 0 ? angle + 360 : angle), static_cast<Uint8>(distance));
}

void SdlAudioBackend::Start(uint64_t voice, const AudioClip& clip, bool loop, const Mix& mix) {
  if (!Open()) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel busy: double them and try again.
    const int count = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(count * 2);
    owner_.resize(count * 2, 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0) return;
  if (static_cast<size_t>(channel) >= owner_.size()) owner_.resize(channel + 1, 0);
  // Forgets the voice that ended here, so that its later Update or Stop cannot touch the new
  // sound.
  if (owner_[channel]) channelOf_.erase(owner_[channel]);
  owner_[channel] = voice;
  channelOf_[voice] = channel;
  Apply(channel, mix);
}

bool SdlAudioBackend::HasChannel(uint64_t voice) const { return channelOf_.count(voice) > 0; }

void SdlAudioBackend::Update(uint64_t voice, const Mix& mix) {
  auto it = channelOf_.find(voice);
  if (it != channelOf_.end() && Mix_Playing(it->second)) Apply(it->second, mix);
}

void SdlAudioBackend::Stop(uint64_t voice) {
  auto it = channelOf_.find(voice);
  if (it == channelOf_.end()) return;
  const int channel = it->second;
  channelOf_.erase(it);
  // The channel may have ended and been given to a newer voice already.
  if (owner_[channel] == voice) {
    Mix_HaltChannel(channel);
    owner_[channel] = 0;
  }
}

}  // namespace engine
