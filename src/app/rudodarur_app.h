#pragma once

#include <QWidget>

// The application's root view: the one main window, always titled "Dozazur Evidezu" so that
// the platform helpers can find it.
class RudodarurApp : public QWidget {
    Q_OBJECT

public:
    static const QString kTitle;
    // The layout's design size in logical pixels.
    static constexpr QSize kDesignSize{500, 360};

    explicit RudodarurApp(QWidget *parent = nullptr);
};
