#include "core/desktop/desktop_shell.h"
#include "fake_desktop_window.h"
#include "presentation/widgets/qt_tray_icon.h"
#include "task_waiting.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>

#include <optional>
#include <vector>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

} // namespace

// A notification-area host as the desktop's panel would run it: it accepts items and says a
// host is present. It answers on its own thread and connection, since Qt asks it with a
// blocking call from the thread that shows the icon.
class FakeStatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)

public:
    bool isStatusNotifierHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredItems() const
    {
        QMutexLocker lock(&_mutex);
        return _items;
    }
    // Where the first registered item answers: its bus name and object path.
    std::optional<std::pair<QString, QString>> firstItem() const
    {
        QMutexLocker lock(&_mutex);
        if (_items.isEmpty()) {
            return std::nullopt;
        }
        const QString &entry = _items.first();
        const qsizetype slash = entry.indexOf(QLatin1Char('/'));
        return std::pair{entry.left(slash), entry.mid(slash)};
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        // Items name either their bus name or (some toolkits) only an object path.
        const QString entry = service.startsWith(QLatin1Char('/')) ? message.service() + service
                                                                    : service + QStringLiteral("/StatusNotifierItem");
        QMutexLocker lock(&_mutex);
        _items.append(entry);
    }
    void RegisterStatusNotifierHost(const QString &) {}

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierHostRegistered();

private:
    mutable QMutex _mutex;
    QStringList _items;
};

namespace {

struct MenuNode {
    int id = 0;
    QVariantMap properties;
    std::vector<MenuNode> children;
};

MenuNode readMenuNode(const QDBusArgument &argument)
{
    MenuNode node;
    argument.beginStructure();
    argument >> node.id >> node.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        node.children.push_back(readMenuNode(child.variant().value<QDBusArgument>()));
    }
    argument.endArray();
    argument.endStructure();
    return node;
}

// The same one-line drawing of a menu as the fake tray's.
QString outlineOf(const MenuNode &menu)
{
    QStringList parts;
    for (const MenuNode &item : menu.children) {
        const QString label = item.properties.value(QStringLiteral("label")).toString();
        if (item.properties.value(QStringLiteral("type")).toString() == QStringLiteral("separator")) {
            parts.append(QStringLiteral("---"));
        } else if (item.properties.value(QStringLiteral("children-display")).toString() == QStringLiteral("submenu")) {
            parts.append(label + QStringLiteral(" { ") + outlineOf(item) + QStringLiteral(" }"));
        } else if (item.properties.value(QStringLiteral("toggle-type")).toString() == QStringLiteral("checkmark")) {
            const bool checked = item.properties.value(QStringLiteral("toggle-state")).toInt() == 1;
            parts.append((checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + label);
        } else {
            parts.append(label);
        }
    }
    return parts.join(QStringLiteral(" | "));
}

std::optional<int> idOf(const MenuNode &menu, const QString &label)
{
    for (const MenuNode &item : menu.children) {
        if (item.properties.value(QStringLiteral("label")).toString() == label && item.children.empty()) {
            return item.id;
        }
        if (const std::optional<int> inner = idOf(item, label)) {
            return inner;
        }
    }
    return std::nullopt;
}

} // namespace

class TrayStatusNotifierTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The host must be there before the first icon is shown: Qt looks for it only once.
        _watcherThread.start();
        _watcher = new FakeStatusNotifierWatcher;
        _watcher->moveToThread(&_watcherThread);
        bool registered = false;
        QMetaObject::invokeMethod(
            _watcher,
            [this, &registered] {
                QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));
                registered = bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), _watcher,
                                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
                                                    | QDBusConnection::ExportAllSignals)
                    && bus.registerService(kWatcherService);
            },
            Qt::BlockingQueuedConnection);
        QVERIFY2(registered, "the watcher could not take its name on the session bus");
    }

    void cleanupTestCase()
    {
        QMetaObject::invokeMethod(
            _watcher,
            [this] {
                QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
                delete _watcher;
            },
            Qt::BlockingQueuedConnection);
        _watcherThread.quit();
        _watcherThread.wait();
    }

    void theMenuWorksOverTheBus()
    {
        FakeDesktopWindow window;
        QStringList requests;
        DesktopShell *shellPointer = nullptr;
        DesktopShell::Callbacks callbacks{
            [] {}, [&requests] { requests.append(QStringLiteral("quit")); },
            [&requests](MiniTrackerMode mode) { requests.append(QStringLiteral("mode ") + miniTrackerModeName(mode)); },
            [&requests, &shellPointer](bool enabled) {
                requests.append(enabled ? QStringLiteral("startAtLogin true") : QStringLiteral("startAtLogin false"));
                // As the settings would: the new value comes back into the menu.
                shellPointer->showStartAtLogin(enabled);
            },
            [&requests] { requests.append(QStringLiteral("show")); }};
        DesktopShell shell(std::move(callbacks), window, std::make_unique<QtTrayIcon>(),
                           []() -> QCoro::Task<> { co_return; });
        shellPointer = &shell;
        shell.setStartAtLoginSupported(true);
        waitForTask(shell.initializeTray());

        QVERIFY(spinUntil([this] { return _watcher->firstItem().has_value(); }));
        const auto [service, itemPath] = *_watcher->firstItem();
        _probe = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("probe"));

        const QDBusArgument toolTip = itemProperty(service, itemPath, QStringLiteral("ToolTip")).value<QDBusArgument>();
        QString iconName, toolTipTitle, toolTipText;
        toolTip.beginStructure();
        toolTip >> iconName;
        toolTip.beginArray();
        while (!toolTip.atEnd()) {
            toolTip.beginStructure();
            int width = 0, height = 0;
            QByteArray pixels;
            toolTip >> width >> height >> pixels;
            toolTip.endStructure();
        }
        toolTip.endArray();
        toolTip >> toolTipTitle >> toolTipText;
        toolTip.endStructure();
        QCOMPARE(toolTipTitle, QStringLiteral("Dozazur Evidezu"));

        const QDBusArgument pixmaps = itemProperty(service, itemPath, QStringLiteral("IconPixmap")).value<QDBusArgument>();
        pixmaps.beginArray();
        const bool hasPixmap = !pixmaps.atEnd();
        QVERIFY2(hasPixmap || !itemProperty(service, itemPath, QStringLiteral("IconName")).toString().isEmpty(),
                 "the item shows no icon");

        const QString menuPath =
            itemProperty(service, itemPath, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
        QCOMPARE(menuPath, QStringLiteral("/MenuBar"));
        MenuNode menu = layout(service, menuPath);
        QCOMPARE(outlineOf(menu),
                 QStringLiteral("Show | --- | Mini tracker { [ ] Hidden when minimized | [x] Visible when minimized } | "
                                "--- | [x] Start at login | --- | Quit"));

        // A choice the settings do not take up leaves the check marks where they were.
        clickMenuEntry(service, menuPath, menu, QStringLiteral("Hidden when minimized"));
        QVERIFY(spinUntil([&] { return requests.contains(QStringLiteral("mode hidden")); }));
        QVERIFY(outlineOf(layout(service, menuPath)).contains(QStringLiteral("[ ] Hidden when minimized")));

        clickMenuEntry(service, menuPath, menu, QStringLiteral("Start at login"));
        QVERIFY(spinUntil([&] { return requests.contains(QStringLiteral("startAtLogin false")); }));
        menu = layout(service, menuPath);
        QVERIFY2(outlineOf(menu).contains(QStringLiteral("[ ] Start at login")), qPrintable(outlineOf(menu)));

        clickMenuEntry(service, menuPath, menu, QStringLiteral("Quit"));
        QVERIFY(spinUntil([&] { return requests.contains(QStringLiteral("quit")); }));

        call(QDBusMessage::createMethodCall(service, itemPath, kItemInterface, QStringLiteral("Activate"))
                 << 0 << 0);
        QVERIFY(spinUntil([&] { return requests.contains(QStringLiteral("show")); }));
        QCOMPARE(requests, (QStringList{QStringLiteral("mode hidden"), QStringLiteral("startAtLogin false"),
                                        QStringLiteral("quit"), QStringLiteral("show")}));
        QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
    }

private:
    // Asks without blocking the thread that serves the tray.
    QDBusMessage call(const QDBusMessage &message)
    {
        QDBusPendingCall pending = _probe.asyncCall(message);
        if (!spinUntil([&] { return pending.isFinished(); })) {
            qFatal("no answer over the bus");
        }
        const QDBusMessage reply = pending.reply();
        if (reply.type() == QDBusMessage::ErrorMessage) {
            qFatal("%s", qPrintable(reply.errorMessage()));
        }
        return reply;
    }

    QVariant itemProperty(const QString &service, const QString &path, const QString &name)
    {
        const QDBusMessage reply = call(QDBusMessage::createMethodCall(service, path,
                                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                                       QStringLiteral("Get"))
                                        << kItemInterface << name);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    MenuNode layout(const QString &service, const QString &menuPath)
    {
        const QDBusMessage reply =
            call(QDBusMessage::createMethodCall(service, menuPath, kMenuInterface, QStringLiteral("GetLayout"))
                 << 0 << -1 << QStringList());
        return readMenuNode(reply.arguments().value(1).value<QDBusArgument>());
    }

    void clickMenuEntry(const QString &service, const QString &menuPath, const MenuNode &menu, const QString &label)
    {
        const std::optional<int> id = idOf(menu, label);
        QVERIFY(id.has_value());
        call(QDBusMessage::createMethodCall(service, menuPath, kMenuInterface, QStringLiteral("Event"))
             << *id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u);
    }

    QThread _watcherThread;
    FakeStatusNotifierWatcher *_watcher = nullptr;
    QDBusConnection _probe{QString()};
};

QTEST_MAIN(TrayStatusNotifierTest)
#include "tray_status_notifier_test.moc"
