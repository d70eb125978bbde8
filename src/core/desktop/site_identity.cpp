#include "core/desktop/site_identity.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

std::optional<QUrl> parsedReference(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

} // namespace

std::optional<QString> hostnameFromUrl(const QString &url)
{
    const QString text = url.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    auto parsed = parsedReference(text);
    if (!parsed) {
        return std::nullopt;
    }
    if (parsed->scheme().isEmpty()) {
        // Address bars often hide the scheme.
        parsed = parsedReference(QStringLiteral("https://") + text);
        if (!parsed) {
            return std::nullopt;
        }
    }
    const QString scheme = parsed->scheme().toLower();
    if (scheme != u"http" && scheme != u"https") {
        return std::nullopt;
    }

    static const QRegularExpression hostPattern(
        QStringLiteral("^[a-z0-9]([a-z0-9-]*[a-z0-9])?(\\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)*$"));
    const QString host = parsed->host().toLower();
    if (!hostPattern.match(host).hasMatch()) {
        return std::nullopt;
    }
    return host.startsWith(u"www.") ? host.mid(4) : host;
}
