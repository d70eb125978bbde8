#include "infrastructure/platform/browser_url_resolver.h"
#include "virtual_time.h"

#include <QTest>

#include <coroutine>
#include <stdexcept>
#include <utility>

using namespace std::chrono_literals;

namespace {

// An address bar whose answers the test releases one by one, as a slow browser would. Reads
// still unanswered when it goes away fail, as a browser that quit would leave them.
class ScriptedAddressBar final : public AddressBarReader {
public:
    struct Pending {
        BrowserWindow window;
        QString title;
        std::coroutine_handle<> waiting;
        std::optional<QString> answer;
        bool failed = false;
    };

    ~ScriptedAddressBar() override
    {
        for (const std::shared_ptr<Pending> &pending : std::exchange(requests, {})) {
            pending->failed = true;
            pending->waiting.resume();
        }
    }

    QCoro::Task<std::optional<QString>> read(BrowserWindow window, QString title) override
    {
        auto pending = std::make_shared<Pending>(Pending{window, std::move(title), {}, {}});
        requests.append(pending);
        struct Wait {
            std::shared_ptr<Pending> pending;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> handle) { pending->waiting = handle; }
            std::optional<QString> await_resume() const
            {
                if (pending->failed) {
                    throw std::runtime_error("the browser went away");
                }
                return pending->answer;
            }
        };
        // Named, not a temporary: GCC 12 destroys a braced temporary inside co_await twice.
        Wait untilAnswered{pending};
        co_return co_await untilAnswered;
    }

    void answer(const std::optional<QString> &text)
    {
        QVERIFY(!requests.isEmpty());
        auto pending = requests.takeFirst();
        pending->answer = text;
        pending->waiting.resume();
    }

    QList<std::shared_ptr<Pending>> requests;
};

const BrowserWindow kFirstWindow{0x400001, 100};
const BrowserWindow kSecondWindow{0x400077, 100};
const QString kBrowser = QStringLiteral("firefox");

} // namespace

class BrowserUrlResolverTest : public QObject {
    Q_OBJECT

private:
    VirtualTime *time = nullptr;
    ScriptedAddressBar *bar = nullptr;
    std::unique_ptr<BrowserUrlResolver> resolver;

private Q_SLOTS:
    void init()
    {
        auto reader = std::make_unique<ScriptedAddressBar>();
        bar = reader.get();
        time = new VirtualTime;
        resolver = std::make_unique<BrowserUrlResolver>(std::move(reader), *time, *time);
    }

    void cleanup()
    {
        resolver.reset();
        delete time;
    }

    void otherProgramsAreNeverRead()
    {
        QCOMPARE(resolver->urlFor(kFirstWindow, QStringLiteral("gedit"), QStringLiteral("notes.txt")), std::nullopt);
        QVERIFY(bar->requests.isEmpty());
    }

    void theAddressArrivesFromTheCacheOnceReadAndFollowsTitleChanges()
    {
        QCOMPARE(resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("News")), std::nullopt);
        QCOMPARE(bar->requests.size(), 1);
        bar->answer(QStringLiteral("  https://news.example.org/  "));
        QCOMPARE(resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("News")), "https://news.example.org/");
        QCOMPARE(bar->requests.size(), 0);

        // A new title: the earlier address until a read that starts 2 s after the last one.
        time->advance(1s);
        QCOMPARE(resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("Mail")), "https://news.example.org/");
        QCOMPARE(bar->requests.size(), 0);
        time->advance(1s);
        QCOMPARE(resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("Mail")), "https://news.example.org/");
        QCOMPARE(bar->requests.size(), 1);
        // While that read runs, no other starts.
        time->advance(500ms);
        resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("Mail"));
        QCOMPARE(bar->requests.size(), 1);
        bar->answer(QStringLiteral("https://mail.example.org/"));
        QCOMPARE(resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("Mail")), "https://mail.example.org/");
    }

    void anotherWindowStartsWithoutAnAddress()
    {
        resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("News"));
        bar->answer(QStringLiteral("https://news.example.org/"));
        time->advance(5s);
        QCOMPARE(resolver->urlFor(kSecondWindow, kBrowser, QStringLiteral("News")), std::nullopt);
        QCOMPARE(bar->requests.size(), 1);
        QCOMPARE(bar->requests.first()->window, kSecondWindow);
        // The answer for a window that was left meanwhile is dropped.
        time->advance(500ms);
        QCOMPARE(resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("News")), std::nullopt);
        bar->answer(QStringLiteral("https://other.example.org/"));
        QCOMPARE(resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("News")), std::nullopt);
        QCOMPARE(bar->requests.size(), 1);
        QCOMPARE(bar->requests.first()->window, kFirstWindow);
    }

    void aSlowReadCountsAsNoAddressAndItsLateAnswerIsIgnored()
    {
        resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("News"));
        bar->answer(QStringLiteral("https://news.example.org/"));
        time->advance(2s);
        resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("Hung page"));
        QCOMPARE(bar->requests.size(), 1);
        time->advance(1s); // the read limit
        QCOMPARE(resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("Hung page")), std::nullopt);
        bar->answer(QStringLiteral("https://late.example.org/"));
        time->advance(1s);
        QCOMPARE(resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("Hung page")), std::nullopt);
        QCOMPARE(bar->requests.size(), 1); // a new read, since nothing is cached
    }

    void anEmptyAddressBarGivesNoneAndTheNextReadWaitsTwoSeconds()
    {
        resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("New Tab"));
        bar->answer(QStringLiteral("   "));
        QCOMPARE(resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("New Tab")), std::nullopt);
        time->advance(1900ms);
        resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("New Tab"));
        QCOMPARE(bar->requests.size(), 0);
        time->advance(100ms);
        resolver->urlFor(kFirstWindow, kBrowser, QStringLiteral("New Tab"));
        QCOMPARE(bar->requests.size(), 1);
    }
};

QTEST_GUILESS_MAIN(BrowserUrlResolverTest)
#include "browser_url_resolver_test.moc"
