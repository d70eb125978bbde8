#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class WidgetFrameHooks;

// The application's one top-level window. The desktop shell prepares and shows it; start-up
// then puts the root view inside. Its title is how the platform helpers (and a second
// instance) find it among the desktop's windows.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    static const QString kTitle;

    MainWindow();
    ~MainWindow() override;

    // Takes `view` over and lets it fill the window.
    void setRootView(QWidget *view);
    QWidget *rootView() const { return _rootView; }

    WidgetFrameHooks &frameHooks() const { return *_frameHooks; }
    // Completes once the window has drawn its first frame: at once when it already has.
    QCoro::Task<> firstFrame();

Q_SIGNALS:
    void firstFrameDrawn();

private:
    WidgetFrameHooks *_frameHooks;
    QWidget *_rootView = nullptr;
    bool _drawn = false;
};
