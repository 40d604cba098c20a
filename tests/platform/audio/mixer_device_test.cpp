// The SDL2_mixer device on SDL's dummy audio driver (no sound card needed): it decodes the
// project's files and keeps voices apart. Skipped where SDL cannot open even that driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/log.h"

namespace {

TEST(MixerDevice, PlaysAndStopsVoicesOfTheProjectClips) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool echo = engine::Log::echo();
  engine::Log::setEcho(false);
  auto device = audio::makeMixerAudioDevice();
  engine::Log::setEcho(echo);
  if (!device) GTEST_SKIP() << "no SDL audio driver";
  EXPECT_TRUE(device->real());

  audio::AudioClip* horn = audio::AudioClip::load("horn");
  audio::AudioClip* engineLoop = audio::AudioClip::load("engine");
  ASSERT_NE(horn, nullptr);
  ASSERT_NE(engineLoop, nullptr);
  audio::VoiceId a = device->start(*horn, 0.5f, false);
  audio::VoiceId b = device->start(*engineLoop, 1.0f, true);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(device->playing(a));
  EXPECT_TRUE(device->playing(b));
  device->stop(a);
  EXPECT_FALSE(device->playing(a));
  EXPECT_TRUE(device->playing(b));
  device->stop(a);  // twice: no harm, and the other voice is untouched
  EXPECT_TRUE(device->playing(b));

  // Loops and pitched voices go through our resampler: they play, change pitch, end.
  device->setPitch(b, 1.5f);
  EXPECT_TRUE(device->playing(b));
  audio::AudioClip* click = audio::AudioClip::load("buttonclick");  // 45 ms
  ASSERT_NE(click, nullptr);
  audio::VoiceId c = device->start(*click, 1, false, 2.0f);
  ASSERT_TRUE(c);
  bool ended = false;
  for (int i = 0; i < 100 && !ended; ++i) {  // the dummy driver plays in real time
    SDL_Delay(10);
    device->advance(0.01f);
    ended = !device->playing(c);
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(device->playing(b));

  // A clip without a file gives no voice rather than a crash.
  audio::AudioClip* made = audio::AudioClip::make("mixer_test_silent", 0.1f);
  EXPECT_FALSE(device->start(*made, 1, false));
}

}  // namespace
