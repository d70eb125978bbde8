#pragma once

#include "core/desktop/auto_start_service.h"

#include <QString>

// Start at login through the value "DozazurEvidezu" of the current user's Run key: the
// executable path in double quotes.
class WindowsAutoStart final : public AutoStartService {
public:
    explicit WindowsAutoStart(QString executablePath);

    QCoro::Task<bool> isSupported() override;
    void enable() override;
    void disable() override;

private:
    QString _executablePath;
};
