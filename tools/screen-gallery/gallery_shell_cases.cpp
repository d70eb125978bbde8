#include "gallery_case.h"

#include "core/desktop/window_manager_service.h"
#include "core/settings/preferences_store.h"
#include "core/time/qt_timer_factory.h"
#include "fake_desktop_window.h"
#include "presentation/blocs/app_window/app_window_cubit.h"
#include "presentation/screens/app_root_shell.h"

#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

constexpr QSize kLogin{600, 560};
constexpr QSize kDashboard{500, 392};
constexpr QSize kMiniTracker{240, 48};

// A sign-in state that stays as it is made.
class FixedSignIn final : public Cubit<AuthState> {
public:
    explicit FixedSignIn(AuthState state)
        : Cubit<AuthState>(std::move(state))
    {
    }
};

// What the root shell stands on, with a window that exists only in memory; it goes with the
// picture's window.
class ShellStage final : public QObject {
public:
    ShellStage(AuthState auth, QObject *parent)
        : QObject(parent)
        , signIn(std::move(auth))
    {
        displays.displays = {displays.primary};
    }

    QTemporaryDir folder;
    QtTimerFactory timers;
    FakeDesktopWindow window;
    FakeDisplaySource displays;
    FakeDesktopForeground foreground;
    PreferencesStore preferences{folder.filePath(QStringLiteral("preferences.json"))};
    WindowManagerService service{window, displays, preferences, foreground, timers};
    AppWindowCubit windowState{service};
    FixedSignIn signIn;
};

std::function<void(QWidget *, GalleryContext &)> rootShell(AuthState auth, bool floating = false)
{
    return [auth, floating](QWidget *window, GalleryContext &context) {
        auto *stage = new ShellStage(auth, window);
        if (floating) {
            // The in-memory window answers at once, so the overlay is entered before this returns.
            [[maybe_unused]] auto entering = stage->windowState.enterFloatingOverlay();
        }
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new AppRootShell(context.theme, stage->signIn, stage->windowState, stage->timers, window));
    };
}

} // namespace

std::vector<GalleryCase> shellGalleryCases()
{
    return {
        {QStringLiteral("root-signed-out"), kLogin, rootShell(AuthUnauthenticated{})},
        {QStringLiteral("root-dashboard"), kDashboard, rootShell(AuthAuthenticated{})},
        {QStringLiteral("root-mini-tracker"), kMiniTracker, rootShell(AuthAuthenticated{}, true)},
    };
}
