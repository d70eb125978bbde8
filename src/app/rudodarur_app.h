#pragma once

#include "presentation/theme/app_theme.h"

#include <QWidget>

// The application's root view: the one main window, always titled "Dozazur Evidezu" so that
// the platform helpers can find it.
class RudodarurApp : public QWidget {
    Q_OBJECT

public:
    static const QString kTitle;
    static constexpr QSize kDesignSize = LayoutScale::kDesignSize;

    explicit RudodarurApp(QWidget *parent = nullptr);

    // The theme every screen below the root takes its look from, scaled to this window.
    const AppTheme &theme() const { return _theme; }

private:
    AppTheme _theme;
};
