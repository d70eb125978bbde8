#pragma once

#include <QDBusConnection>
#include <QString>
#include <QThread>
#include <QVariant>

#include <optional>
#include <utility>

class FakeStatusNotifierWatcher;

// A notification-area host as a desktop panel runs it on the test's session bus: it accepts
// StatusNotifier items, and reads an item and its menu (com.canonical.dbusmenu) the way the
// panel would. Its watcher answers on a thread and connection of its own, because Qt asks it
// with blocking calls from the thread that shows the icon.
class StatusNotifierHost {
public:
    StatusNotifierHost();
    ~StatusNotifierHost();

    // Takes the watcher's name on the bus. Qt looks for a host only when it first shows an
    // icon, so this must come before.
    bool start();

    // Waits until a new item has registered, which the calls below then address; false when
    // none came.
    bool waitForItem();
    QVariant itemProperty(const QString &name);
    QString toolTipTitle();
    QString menuPath();
    // The menu on one line: "Show | --- | Sub { [x] Checked | [ ] Unchecked } | Quit".
    QString menuOutline();
    // Clicks the entry with that label (in a submenu too); false when there is none.
    bool clickMenuEntry(const QString &label);
    // What a left click on the icon sends.
    void activate();

private:
    std::pair<QString, QString> item() const;
    QDBusMessage call(const QDBusMessage &message);

    QThread _watcherThread;
    FakeStatusNotifierWatcher *_watcher = nullptr;
    QDBusConnection _probe{QString()};
    qsizetype _itemsSeen = 0;
};
