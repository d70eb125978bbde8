#include "core/idle/idle_prompt_config.h"

#include "core/attendance/attendance_api_config.h"

using namespace std::chrono_literals;

namespace IdlePromptConfig {

std::chrono::seconds idleThreshold()
{
    return isTestingServerSelected() ? 15s : 300s;
}

std::chrono::seconds approachingIdleThreshold()
{
    return isTestingServerSelected() ? 15s : 299s;
}

std::chrono::seconds promptCountdown()
{
    return isTestingServerSelected() ? 30s : 60s;
}

int promptCountdownSeconds()
{
    return static_cast<int>(promptCountdown().count());
}

QString idleThresholdLabel()
{
    return thresholdLabelFor(idleThreshold());
}

QString thresholdLabelFor(std::chrono::seconds threshold)
{
    if (threshold < 1min) {
        return QString::number(threshold.count()) + QStringLiteral(" seconds");
    }
    return QString::number(std::chrono::duration_cast<std::chrono::minutes>(threshold).count())
        + QStringLiteral(" minutes");
}

} // namespace IdlePromptConfig
