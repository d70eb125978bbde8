#include "app/bring_to_front.h"

#include <QWidget>

void bringToFront(QWidget &window)
{
    window.showNormal();
    window.raise();
    window.activateWindow();
}
