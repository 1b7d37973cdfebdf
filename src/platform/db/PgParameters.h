#pragma once
// The values of a statement's "$1", "$2" ... parameters as libpq takes them: texts of unknown
// type, which the server types as the statement needs (as it does the literals of a prepared
// statement's EXECUTE); bytes as bytea; a null value as NULL.

#include <QByteArray>
#include <QVariantList>
#include <libpq-fe.h>
#include <vector>

struct PgParameters
{
    explicit PgParameters(const QVariantList &values);
    int count() const { return int(pointers.size()); }

    std::vector<QByteArray> texts;
    std::vector<const char *> pointers;
    std::vector<Oid> types;
    std::vector<int> lengths;
    std::vector<int> formats;
};
