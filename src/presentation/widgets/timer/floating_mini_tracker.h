#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class AppTheme;
class MiniTrackerButton;
class MiniTrackerTimeArea;
class QMenu;

// What the strip shows, worked out by whoever hosts it.
struct MiniTrackerValues {
    QString chronometerText = QStringLiteral("00:00:00");
    QString label; // spoken name of the time area; not drawn
    bool isRunning = false;
    bool isPaused = false;
    bool canToggle = false;
    bool isActionLoading = false; // an attendance action runs: spinner on pause/resume
    bool isLoading = false;       // attendance is loading: spinner on refresh

    bool operator==(const MiniTrackerValues &) const = default;
};

struct MiniTrackerActions {
    std::function<void()> onToggle;
    std::function<void()> onRefresh;
    std::function<void()> onOpenDashboard;
    std::function<void()> onHide;
};

// The floating overlay's dark 240 × 48 strip: a status stripe, the running time (which drags
// the window) and four buttons: refresh, pause/resume, open dashboard, hide to tray. A right
// click anywhere opens a menu with the same four actions. It holds no state of its own.
class FloatingMiniTracker : public QWidget {
    Q_OBJECT

public:
    FloatingMiniTracker(const AppTheme &theme, MiniTrackerActions actions, QWidget *parent = nullptr);

    // Changes only what differs from the values shown now.
    void render(const MiniTrackerValues &values);

    // The menu last opened by a right click, while it is open.
    QMenu *openMenu() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void apply(const MiniTrackerValues &values);
    bool toggleActive() const { return _values.canToggle && !_values.isActionLoading; }
    void showMenu(const QPoint &globalPosition);
    static void run(const std::function<void()> &action);

    MiniTrackerActions _actions;
    MiniTrackerValues _values;
    MiniTrackerTimeArea *_time;
    MiniTrackerButton *_refresh;
    MiniTrackerButton *_toggle;
    MiniTrackerButton *_dashboard;
    MiniTrackerButton *_hide;
    QPointer<QMenu> _menu;
    bool _menuPressed = false;
};
