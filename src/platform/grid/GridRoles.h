#pragma once
// Item data roles of the grid's presentation model beyond Qt's own. Qt::DisplayRole gives
// the formatted text, Qt::EditRole and RawValue the source's raw value.

#include <Qt>

namespace GridRole {
enum : int
{
    SourceRow = Qt::UserRole + 1, // int; -1 on group rows
    IsGroup,                      // bool
    GroupLevel,                   // int, 0 for the outermost groups
    GroupText,                    // caption of a group row ("Field: value (count)")
    FieldName,                    // header: the column's field name
    RawValue,
    GroupKey, // the raw value a group row stands for
};
}
