#pragma once
// A one-shot sound object (the speed burst's whoosh): handed out by its pool
// where the sound happens, it plays its clip and goes back to the pool when
// the clip is over, so the same sound can overlap itself without anything
// being made during play.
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

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PlayRoutine();
    engine::RoutineHandle playRoutine;
};
