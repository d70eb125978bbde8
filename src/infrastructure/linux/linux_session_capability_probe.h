#pragma once

#include "core/desktop/session_capabilities.h"

#include <chrono>

class AutoStartService;

// The session's services as the tracker's Linux sensors use them: an X11 connection, the
// accessibility bus, a PulseAudio-speaking sound server (PulseAudio or PipeWire's service),
// the Secret Service, and the XDG autostart folder.
class LinuxSessionCapabilityProbe final : public SessionCapabilityProbe {
public:
    // How long a sound server may take to answer before it counts as absent.
    static constexpr std::chrono::milliseconds kSoundServerPatience{2000};

    explicit LinuxSessionCapabilityProbe(AutoStartService &autoStart);

    QCoro::Task<SessionCapabilities> probe() override;

private:
    AutoStartService &_autoStart;
};

// Whether a sound server accepts a connection, without starting one.
QCoro::Task<bool> soundServerAnswers(std::chrono::milliseconds patience);
