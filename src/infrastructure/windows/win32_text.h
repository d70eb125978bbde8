#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Texts cross between Qt and the Win32 core as UTF-16 on both sides.
inline QString fromWide(const std::wstring &text)
{
    return QString::fromStdWString(text);
}

inline std::wstring toWide(const QString &text)
{
    return text.toStdWString();
}

inline QStringList fromWide(const std::vector<std::wstring> &texts)
{
    QStringList list;
    list.reserve(qsizetype(texts.size()));
    for (const std::wstring &text : texts) {
        list.append(fromWide(text));
    }
    return list;
}
