#pragma once

#include "domain/entities/desktop_activity_summary.h"
#include "presentation/blocs/activity_counter/activity_counter_state.h"

#include <QWidget>

class AppTheme;
class QLabel;

// The day's totals: from the live counters while a shift runs or they have counted anything,
// otherwise from the server's summary; the screenshot count is always the server's.
class ActivitySummaryRow : public QWidget {
    Q_OBJECT

public:
    explicit ActivitySummaryRow(const AppTheme &theme, QWidget *parent = nullptr);

    void setFigures(const DesktopActivitySummary &summary, const ActivityCounterState &live);

    static bool usesLiveCounters(const ActivityCounterState &live);

private:
    QList<QLabel *> _values;
    QLabel *_activeShare;
    QWidget *_activeBar;
    QLabel *_screenshots;
};
