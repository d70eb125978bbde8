#include "gallery_case.h"

#include "core/desktop/session_capabilities.h"
#include "presentation/screens/permissions_screen.h"

#include <QVBoxLayout>

namespace {

constexpr QSize kDashboard{500, 392};
constexpr QSize kLargeDashboard{600, 560};

// Answers at once with a made-up session; lives as long as the screen that asks it.
class StillProbe final : public QObject, public SessionCapabilityProbe {
public:
    StillProbe(SessionCapabilities answer, QObject *parent)
        : QObject(parent)
        , _answer(answer)
    {
    }
    QCoro::Task<SessionCapabilities> probe() override { co_return _answer; }

private:
    SessionCapabilities _answer;
};

std::function<void(QWidget *, GalleryContext &)> permissions(std::optional<SessionCapabilities> session)
{
    return [session](QWidget *window, GalleryContext &context) {
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        StillProbe *probe = session ? new StillProbe(*session, window) : nullptr;
        column->addWidget(new PermissionsScreen(context.theme, probe, window));
    };
}

} // namespace

std::vector<GalleryCase> reviewGalleryCases()
{
    return {
        {QStringLiteral("permissions-linux-ready"), kLargeDashboard,
         permissions(SessionCapabilities{true, true, true, true, true})},
        {QStringLiteral("permissions-linux-missing"), kLargeDashboard,
         permissions(SessionCapabilities{false, false, true, false, true})},
        {QStringLiteral("permissions-linux-compact"), kDashboard,
         permissions(SessionCapabilities{true, false, false, true, true})},
        {QStringLiteral("permissions-windows"), kDashboard, permissions(std::nullopt)},
    };
}
