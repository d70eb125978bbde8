#pragma once

#include <QCoro/QCoroTask>
#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

#include <optional>

// Chooses the proxy of every request: the standard proxy environment variables first, then the
// operating system's proxy as it was when the program started, else a direct connection.
// Answers are proxy directives: "DIRECT", or "PROXY host:port; DIRECT" (the proxy, then direct).
namespace SystemProxyResolver {

// Reads the system proxy once and keeps it for the process; never fails.
QCoro::Task<> init();

std::optional<QString> cachedProxy();

QString proxyDirectiveFor(const QUrl &url);
QString proxyDirectiveFor(const QUrl &url, const QProcessEnvironment &environment,
                          const std::optional<QString> &systemProxy);

// The proxy named by the environment for this URL: a directive, "DIRECT" when none applies.
QString environmentProxyDirective(const QUrl &url, const QProcessEnvironment &environment);

// The output of `reg query` on the Internet Settings key, reduced to the proxy in use, if any.
std::optional<QString> parseWindowsProxySettings(const QString &regQueryOutput);

// "host:port" for every scheme, or "http=a:1;https=b:2": the https proxy wins, else the http one.
std::optional<QString> pickProxyFromServerList(const QString &value);

} // namespace SystemProxyResolver
