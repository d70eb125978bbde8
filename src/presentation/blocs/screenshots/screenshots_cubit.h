#pragma once

#include "core/utils/cubit.h"
#include "presentation/blocs/screenshots/screenshots_state.h"

#include <QCoro/QCoroTask>

class RemoteScreenshotRepository;

// Pages today's screenshots in from the server, one request at a time. A lost connection is
// never shown as an error here: the gallery keeps what it has, or shows its empty view.
class ScreenshotsCubit final : public Cubit<ScreenshotsState> {
public:
    static constexpr int kDefaultPageSize = 20;
    static constexpr int kMaxPageSize = 100;

    explicit ScreenshotsCubit(RemoteScreenshotRepository &remote, QObject *parent = nullptr);

    int pageSize() const { return _pageSize; }
    void setPageSize(int size);

    // `silent`: the list stays on screen while it reloads (pull to refresh).
    QCoro::Task<> refresh(bool silent = false);
    QCoro::Task<> loadMore();

private:
    // The failure as the gallery shows it: nothing for a lost connection.
    static std::optional<QString> shownError(const std::exception_ptr &failure);

    RemoteScreenshotRepository &_remote;
    int _pageSize = kDefaultPageSize;
    bool _inFlight = false;
};

// The same screenshot on two pages is shown once, where it first appeared.
QList<RemoteScreenshotEntity> withoutRepeatedCaptures(QList<RemoteScreenshotEntity> screenshots);
