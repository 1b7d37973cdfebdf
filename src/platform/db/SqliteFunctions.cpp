#include "SqliteFunctions.h"

#include "DbEnvironment.h"
#include "NativeHandles.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDriver>
#include <QVariant>
#include <cstring>
#include <sqlite3.h>

namespace {

void upperFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QByteArray upper = DbEnvironment::upper(QString::fromUtf8(text, bytes)).toUtf8();
    sqlite3_result_text(context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

int turkishCompare(void *collator, int lengthA, const void *a, int lengthB, const void *b)
{
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), lengthA);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lengthB);
    const int c = static_cast<QCollator *>(collator)->compare(sa, sb);
    if (c != 0)
        return c;
    // Texts the collator takes as equal still get one fixed order (index consistency).
    const int common = std::min(lengthA, lengthB);
    const int bytes = common ? std::memcmp(a, b, size_t(common)) : 0;
    return bytes != 0 ? bytes : lengthA - lengthB;
}

void destroyCollator(void *collator)
{
    delete static_cast<QCollator *>(collator);
}

} // namespace

bool registerSqliteFunctions(const QSqlDatabase &database)
{
    sqlite3 *db = NativeHandles::sqlite(database);
    if (!db)
        return false;
    sqlite3_create_function_v2(db, "vk_upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               upperFunction, nullptr, nullptr, nullptr);
    auto *collator = new QCollator(QLocale(QLocale::Turkish, QLocale::Turkey));
    collator->setCaseSensitivity(Qt::CaseSensitive);
    sqlite3_create_collation_v2(db, "TURKISH", SQLITE_UTF8, collator, turkishCompare,
                                destroyCollator);
    return true;
}
