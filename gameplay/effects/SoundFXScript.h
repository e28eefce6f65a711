#pragma once
// A one-shot sound object (the speed burst's whoosh): handed out by its pool
// where the sound happens, it plays its clip and goes back to the pool when
// the clip is over, so the same sound can overlap itself without anything
// being made during play. The clip's time is counted in the object's frame
// update, which costs nothing per sound (a routine would allocate).
#include <memory>

#include "gameplay/pools/PoolObjectKinds.h"
#include "platform/core/Component.h"

namespace engine {
class AudioSource;
}

class SoundFXScript : public engine::Component {
public:
    SoundFXScript();
    ~SoundFXScript() override;

    std::unique_ptr<engine::AudioSource> audioSource;  // holds the clip
    INGAME_OBJECT ingameObject = INGAME_OBJECT::SOUND_SPEED_BOOST;
    bool autoPlay = true;
    bool autoReturnToPool = true;
    bool initialised = false;

    // Playing, or waiting for the clip's time to be over.
    bool Playing() const { return playing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Play();
    void Finish();

    bool playing = false;
    float secondsLeft = 0.0f;
};
