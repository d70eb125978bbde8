#include "core/attendance/attendance_api_config.h"

namespace {

QString baseUrlOf(const char *host)
{
    return QStringLiteral("https://") + QLatin1String(host) + QStringLiteral("/api/application/");
}

bool testingServerSelected = false;

} // namespace

const QList<AttendanceApiConfig::Server> &AttendanceApiConfig::servers()
{
    static const QList<Server> all = {
        {QStringLiteral("production"), QStringLiteral("Production"), baseUrlOf(EVIDEZU_PRODUCTION_HOST)},
        {QStringLiteral("preproduction"), QStringLiteral("Pre-production"), baseUrlOf(EVIDEZU_PREPRODUCTION_HOST)},
        {QStringLiteral("testing"), QStringLiteral("Testing"), baseUrlOf(EVIDEZU_TESTING_HOST)},
        {QStringLiteral("try"), QStringLiteral("Try"), baseUrlOf(EVIDEZU_TRY_HOST)},
        {QStringLiteral("new"), QStringLiteral("New"), baseUrlOf(EVIDEZU_NEW_HOST)},
    };
    return all;
}

QString AttendanceApiConfig::productionBaseUrl()
{
    return servers().first().baseUrl;
}

QString AttendanceApiConfig::testingBaseUrl()
{
    return baseUrlFor(QStringLiteral("testing"));
}

QString AttendanceApiConfig::baseUrlFor(const QString &key)
{
    for (const Server &server : servers()) {
        if (server.key == key) {
            return server.baseUrl;
        }
    }
    return productionBaseUrl();
}

bool AttendanceApiConfig::isTestingServer(const QString &url)
{
    const QString trimmed = url.trimmed();
    if (trimmed == testingBaseUrl()) {
        return true;
    }
    // A stand-in for the testing server on this machine, so its short timings can be tried
    // against it.
    const std::optional<QString> chosen = baseUrlChosenForThisRun();
    return chosen && trimmed == *chosen && qEnvironmentVariableIntValue("EVIDEZU_TESTING_SERVER") == 1;
}

std::optional<QString> AttendanceApiConfig::baseUrlChosenForThisRun()
{
    const QString url = qEnvironmentVariable("EVIDEZU_API_BASE_URL").trimmed();
    if (url.isEmpty()) {
        return std::nullopt;
    }
    return url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}

bool isTestingServerSelected()
{
    return testingServerSelected;
}

void setTestingServerSelected(bool selected)
{
    testingServerSelected = selected;
}
