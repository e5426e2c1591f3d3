/*
 * Counts one clip's one-shot plays in the audio system's record, leaving out other event kinds.
 */
#include "MenuFixture.h"

#include "platform/audio/AudioSystem.h"

int MenuFixture::Played(const std::string& clip) const {
  int n = 0;
  for (const auto& e : platform::AudioSystem::Of(const_cast<platform::Engine&>(engine)).Record())
    n += e.kind == platform::AudioSystem::Event::Kind::OneShot && e.clip == clip;
  return n;
}
