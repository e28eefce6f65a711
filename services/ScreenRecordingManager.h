#pragma once
// Asks the games service whether this device can record the screen: the
// service's capture overlay needs a camera, a microphone, writing to
// storage, the file capture mode and the SD quality. The check runs when
// the main scene's managers are ready and after every sign-in or sign-out;
// the record button stays visible and follows the answer.
#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"

class ScreenRecordingManager : public GenericSingleton<ScreenRecordingManager> {
public:
    static engine::Event<> OnScreenRecordingSupported;
    static engine::Event<> OnScreenRecordingNotSupported;

    bool screenRecordingSupported = false;

    void Init() override { initialized = true; }

    void CheckScreenRecordingSupport();
    bool IsScreenRecordingEnabled();
    void ShowOverlay();

private:
    void Answer(bool supported);
};
