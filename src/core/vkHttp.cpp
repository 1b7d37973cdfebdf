#include "vkHttp.h"

#include "HttpPost.h"

#include <QStringDecoder>
#include <QUrl>

int vkHttpZamanAsimi = HttpPost::DefaultReadTimeoutMs;

QByteArray vkHttpGovdesi(const QString &body)
{
    qsizetype bas = 0;
    qsizetype son = body.size();
    while (bas < son && body.at(bas).unicode() <= 0x20)
        ++bas;
    while (son > bas && body.at(son - 1).unicode() <= 0x20)
        --son;
    QByteArray out;
    out.reserve(son - bas);
    for (qsizetype i = bas; i < son; ++i) {
        const char16_t c = body.at(i).unicode();
        if (c == u'\r') {
            out += '\n';
            if (i + 1 < son && body.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c < 0x80 ? char(c) : '?';
        }
    }
    return out;
}

QString vkHttpCevapMetni(const QByteArray &body, const QByteArray &contentType)
{
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray charset = contentType.mid(at + 8).trimmed();
        if (const qsizetype end = charset.indexOf(';'); end >= 0)
            charset.truncate(end);
        charset.replace('"', "");
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    QStringDecoder turkce("ISO-8859-9");
    if (turkce.isValid())
        return turkce.decode(body);
    return QString::fromLatin1(body);
}

bool vkHttpPost(const QString &url, const QString &body, QString &reply, NetFault *fault,
                const QByteArray &contentType)
{
    const HttpPostResult r =
        HttpPost::post(QUrl(url), vkHttpGovdesi(body), contentType, vkHttpZamanAsimi);
    if (fault)
        *fault = r.fault;
    if (!r.finished)
        return false;
    reply = vkHttpCevapMetni(r.body, r.contentType);
    return true;
}
