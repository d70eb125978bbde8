#pragma once

#include <QWidget>

// A round "!" badge drawn in one colour, at a fixed logical size.
class ErrorIcon : public QWidget {
    Q_OBJECT

public:
    ErrorIcon(int size, const QColor &color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
};
