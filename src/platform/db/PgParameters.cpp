/*
 * Fills libpq's parallel parameter arrays from the values. Each text or byte array stays in texts,
 * which is never resized after construction, so the pointers taken into it stay put while the
 * object lives.
 */
#include "PgParameters.h"

PgParameters::PgParameters(const QVariantList &values)
    : texts(values.size()), pointers(values.size(), nullptr), types(values.size(), 0),
      lengths(values.size(), 0), formats(values.size(), 0)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        // A null value keeps a null pointer, which is sent as NULL.
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            texts[i] = v.toByteArray();
            types[i] = 17; // bytea, sent as its bytes
            formats[i] = 1;
            lengths[i] = int(texts[i].size());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // 17 significant digits parse back to the same double.
            texts[i] = QByteArray::number(v.toDouble(), 'g', 17);
            break;
        default:
            texts[i] = v.toString().toUtf8();
            break;
        }
        pointers[i] = texts[i].constData();
    }
}
