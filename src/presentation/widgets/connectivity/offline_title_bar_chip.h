#pragma once

#include "core/utils/cubit.h"
#include "presentation/blocs/connectivity/connectivity_cubit.h"

#include <QWidget>

class AppTheme;

// A small "Offline" pill for the title bar, there only while the tracker is offline.
class OfflineTitleBarChip : public QWidget {
    Q_OBJECT

public:
    OfflineTitleBarChip(const AppTheme &theme, Cubit<ConnectivityState> &connectivity, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const AppTheme &_theme;
};
