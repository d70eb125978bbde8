#pragma once

#include "domain/entities/timeline_slot.h"

#include <QList>
#include <QWidget>

class AppTheme;

// The "15-minute activity" bars: one per slot, over a 0-100 axis.
class TimelineStrip : public QWidget {
    Q_OBJECT

public:
    explicit TimelineStrip(const AppTheme &theme, QWidget *parent = nullptr);

    void setSlots(const QList<TimelineSlot> &slots);
    // The slot under a point of the strip, if any.
    int slotAt(QPoint point) const;
    // Height of a slot's bar as a share of the plot, and whether it is drawn faint.
    static qreal barShare(const TimelineSlot &slot);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRectF plotArea() const;

    const AppTheme &_theme;
    QList<TimelineSlot> _slots;
};
