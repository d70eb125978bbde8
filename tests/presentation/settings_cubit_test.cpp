#include "core/settings/app_settings_store.h"
#include "core/settings/preferences_store.h"
#include "presentation/blocs/settings/settings_cubit.h"
#include "task_waiting.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

struct SettingsFixture {
    SettingsFixture()
        : preferences(waitForTask(PreferencesStore::load(filePath())))
        , store(*preferences)
    {
    }

    QString filePath() const { return folder.filePath(QStringLiteral("preferences.json")); }
    std::optional<QString> storedModeOnDisk() const
    {
        return waitForTask(PreferencesStore::load(filePath()))->getString(QStringLiteral("mini_tracker_mode"));
    }

    QTemporaryDir folder;
    std::unique_ptr<PreferencesStore> preferences;
    AppSettingsStore store;
};

} // namespace

class SettingsCubitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initialStateIsReadFromThePreferences_data()
    {
        QTest::addColumn<std::optional<QString>>("storedMode");
        QTest::addColumn<MiniTrackerMode>("mode");
        QTest::newRow("absent") << std::optional<QString>() << MiniTrackerMode::visible;
        QTest::newRow("visible") << std::optional<QString>(QStringLiteral("visible")) << MiniTrackerMode::visible;
        QTest::newRow("empty") << std::optional<QString>(QString()) << MiniTrackerMode::visible;
        QTest::newRow("unknown") << std::optional<QString>(QStringLiteral("floating")) << MiniTrackerMode::visible;
        QTest::newRow("other case") << std::optional<QString>(QStringLiteral("Hidden")) << MiniTrackerMode::visible;
        QTest::newRow("hidden") << std::optional<QString>(QStringLiteral("hidden")) << MiniTrackerMode::hidden;
    }
    void initialStateIsReadFromThePreferences()
    {
        QFETCH(std::optional<QString>, storedMode);
        QFETCH(MiniTrackerMode, mode);
        SettingsFixture f;
        if (storedMode) {
            waitForTask(f.preferences->setString(QStringLiteral("mini_tracker_mode"), *storedMode));
        }
        QCOMPARE(SettingsCubit(f.store).state().miniTrackerMode, mode);
    }

    void startAtLoginIsOnUnlessStoredOff()
    {
        SettingsFixture f;
        QVERIFY(SettingsCubit(f.store).state().startAtLogin);
        waitForTask(f.preferences->setBool(QStringLiteral("start_at_login"), false));
        QVERIFY(!SettingsCubit(f.store).state().startAtLogin);
        // A value of another type reads as absent.
        waitForTask(f.preferences->setString(QStringLiteral("start_at_login"), QStringLiteral("false")));
        QVERIFY(SettingsCubit(f.store).state().startAtLogin);
    }

    void aChangeIsPublishedBeforeItIsStored()
    {
        SettingsFixture f;
        SettingsCubit cubit(f.store);
        QList<SettingsState> published;
        QList<std::optional<QString>> storedWhenPublished;
        cubit.listen(&cubit, [&](const SettingsState &state) {
            published.append(state);
            storedWhenPublished.append(f.preferences->getString(QStringLiteral("mini_tracker_mode")));
        });

        waitForTask(cubit.setMiniTrackerMode(MiniTrackerMode::hidden));
        QCOMPARE(published, (QList<SettingsState>{{MiniTrackerMode::hidden, true}}));
        QCOMPARE(storedWhenPublished, QList<std::optional<QString>>{std::nullopt});
        QCOMPARE(f.storedModeOnDisk(), std::optional<QString>(QStringLiteral("hidden")));

        waitForTask(cubit.setStartAtLogin(false));
        QCOMPARE(published.last(), (SettingsState{MiniTrackerMode::hidden, false}));
        QCOMPARE(f.preferences->getBool(QStringLiteral("start_at_login")), std::optional<bool>(false));
    }

    void settingTheCurrentValueDoesNothing()
    {
        SettingsFixture f;
        SettingsCubit cubit(f.store);
        int published = 0;
        cubit.listen(&cubit, [&](const SettingsState &) { ++published; });

        waitForTask(cubit.setMiniTrackerMode(MiniTrackerMode::visible));
        waitForTask(cubit.setStartAtLogin(true));
        QCOMPARE(published, 0);
        QVERIFY(!f.preferences->containsKey(QStringLiteral("mini_tracker_mode")));
        QVERIFY(!f.preferences->containsKey(QStringLiteral("start_at_login")));
    }
};

QTEST_GUILESS_MAIN(SettingsCubitTest)
#include "settings_cubit_test.moc"
