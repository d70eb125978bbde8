#pragma once

#include <QList>
#include <QString>

#include <optional>

// The attendance servers the tracker can talk to. Their hosts are fixed when the program is
// built; every base URL is "https://<host>/api/application/".
class AttendanceApiConfig {
public:
    struct Server {
        QString key;   // "production", "preproduction", "testing", "try", "new"
        QString label; // as the sign-in screen shows it
        QString baseUrl;
    };

    static const QList<Server> &servers();
    static QString productionBaseUrl();
    static QString testingBaseUrl();
    // The production server for an unknown key.
    static QString baseUrlFor(const QString &key);
    // The URL, trimmed, is exactly the testing server's base URL, or the one chosen for this run
    // when EVIDEZU_TESTING_SERVER=1 says that server is a testing server.
    static bool isTestingServer(const QString &url);
    // The base URL the environment variable EVIDEZU_API_BASE_URL names for this run (the demo
    // command points it at the stand-in server); none when it is unset or blank.
    static std::optional<QString> baseUrlChosenForThisRun();
};

// True while the testing server is the chosen one; idle rules then use their short timings.
// Set at start-up from the stored server and whenever a server is chosen.
bool isTestingServerSelected();
void setTestingServerSelected(bool selected);
