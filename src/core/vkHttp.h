#pragma once
// The one HTTP POST of the library, for the SMS gateways. It runs on Qt Network over HTTPS
// only (certificates checked) and waits on a local event loop, so the window that sends
// stays painted while the request is out.

#include "NetFault.h"

#include <QByteArray>
#include <QString>

// Longest silence of a request before it is given up, in milliseconds (30 s).
extern int vkHttpZamanAsimi;

// The bytes a body text is sent as: the ends trimmed of blanks and control characters, every
// line break as one LF, each character as one byte of 7-bit ASCII and any other as "?".
QByteArray vkHttpGovdesi(const QString &body);

// Posts the body to the URL and puts the reply body into reply; the body of an HTTP error
// status is a reply too. No reply (unreachable, refused, time-out, not https, a TLS error):
// false, reply is left untouched and fault (when given) says why. Nothing is shown. The
// request goes out at most once: a peer that closes without an answer is not asked again.
bool vkHttpPost(const QString &url, const QString &body, QString &reply, NetFault *fault = nullptr,
                const QByteArray &contentType = "application/x-www-form-urlencoded");

// Reply bytes as text: the charset of the Content-Type when it names one, else UTF-8 when the
// bytes are valid UTF-8, else ISO-8859-9 (the Turkish code page of the gateways).
QString vkHttpCevapMetni(const QByteArray &body, const QByteArray &contentType);
