#pragma once
// The one rule both network clients apply before any connection: https with a host.

#include <QString>
#include <QUrl>

inline bool isSecureUrl(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

// Why an address was refused. The address is shown without its user part: it may hold an
// account name or password.
inline QString insecureUrlMessage(const QUrl &url)
{
    return QStringLiteral("Only https:// addresses are accepted: ") +
           url.toString(QUrl::RemoveUserInfo);
}
