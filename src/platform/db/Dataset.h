#pragma once
// The one dataset type of the program. Either SQL text with named parameters (":Adi") run on
// a connection, or, with no SQL, an in-memory table whose fields the owner defines.
// A dataset has a current row, gives fields by canonical name (case-insensitive lookup) with
// the schema map's type and length, re-reads itself keeping the current row by key, and runs
// after-open / after-scroll / after-close callbacks that can be suspended. It is also the
// item model of grids (fast mode: rows are fetched as the view asks for them) and the data
// source of reports. Errors are thrown as DbError.

#include "RowStore.h"
#include "SchemaMap.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class Connection;
class QSqlQuery;
class QSqlRecord;
class ServerCursor;
class NativeRows;

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;          // Text: the most characters kept (longer values are cut); 0: no limit
    QString table;         // source table when known
    QString displayLabel;  // header caption; empty: the name
    bool readOnly = false; // in-memory: setData() refuses it
    int tag = 0;           // free for the owner
};

class Dataset : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert
    };
    using Callback = std::function<void()>;

    explicit Dataset(Connection *connection = nullptr, QObject *parent = nullptr);
    ~Dataset() override;

    Connection *connection() const;
    void setConnection(Connection *connection);

    // --- SQL and parameters -------------------------------------------------------------
    // Closes the dataset. Parameters are rebuilt from the text; a parameter whose name was
    // there before keeps its value.
    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    QStringList parameterNames() const { return m_paramNames; }
    int parameterCount() const { return int(m_paramNames.size()); }
    // By position in the text (order of first appearance); throws when out of range.
    void setParameter(int index, const QVariant &value);
    // By name (case-insensitive); throws when the text has no such parameter.
    void setParameter(const QString &name, const QVariant &value);
    QVariant parameter(int index) const;
    QVariant parameter(const QString &name) const;
    void clearParameters();

    // --- open and close ------------------------------------------------------------------
    // Runs the SQL (it must return rows) or, without SQL, opens the in-memory table with its
    // defined fields and no rows. Then after-open and after-scroll run.
    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    // Runs the SQL as a statement; returns the rows affected. The dataset stays closed.
    int execute();
    // Closes and re-opens, then returns to the row whose key field (empty: the first field)
    // had the current row's value. Callbacks do not run for it. Returns false when the row
    // is gone (the cursor stays on the first row); true otherwise.
    bool refresh(const QString &keyField = QString());

    // Fast mode: rows are read as the views ask for them (canFetchMore/fetchMore) instead of
    // all at open. Set before open. On PostgreSQL a SELECT runs through a server-side cursor
    // (see ServerCursor) unless the connection is inside a transaction, whose uncommitted
    // rows only the connection itself sees; the cursor is closed with the dataset.
    void setFetchOnDemand(bool on) { m_fetchOnDemand = on; }
    bool fetchOnDemand() const { return m_fetchOnDemand; }
    bool allFetched() const { return !hasPendingRows(); }
    void fetchAll();

    // --- rows and cursor -----------------------------------------------------------------
    int recordCount() const { return m_rows.rowCount(); } // rows read so far
    bool isEmpty() const { return m_rows.isEmpty(); }
    int currentRow() const { return m_current; } // -1: no row
    // Moves the cursor (fast mode fetches up to the row); false when there is no such row.
    bool setCurrentRow(int row);
    void first();
    void last();
    void next();  // past the last row: eof() becomes true, the cursor stays
    void prior(); // before the first row: bof() becomes true
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // Moves to the first row whose field equals the value; false (cursor kept) when none.
    bool locate(const QString &field, const QVariant &value);

    // --- fields --------------------------------------------------------------------------
    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef &fieldDef(int column) const { return m_fields.at(column); }
    const QList<FieldDef> &fieldDefs() const { return m_fields; }
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const; // -1 when unknown
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // Values of the current row (null when there is no row); unknown fields throw.
    QVariant value(const QString &field) const;
    QVariant value(int column) const;
    QVariant valueAt(int row, int column) const;
    bool isNull(const QString &field) const { return value(field).isNull(); }
    QString text(const QString &field) const { return value(field).toString(); }
    int asInt(const QString &field) const { return value(field).toInt(); }
    double asDouble(const QString &field) const { return value(field).toDouble(); }
    QDateTime asDateTime(const QString &field) const { return value(field).toDateTime(); }

    // --- in-memory tables and editing ----------------------------------------------------
    bool isInMemory() const { return m_sql.isEmpty(); }
    // In-memory: closes and removes every field.
    void clearFields();
    void addField(const FieldDef &field);
    void addField(const QString &name, FieldType type, int size = 0);
    // Editing works on in-memory tables; SQL results are read-only.
    void append(); // a new empty row at the end becomes current; state Insert
    void edit();   // state Edit on the current row
    void setValue(const QString &field, const QVariant &value); // Edit/Insert only
    void post();
    void cancel();    // Insert: the new row goes away; Edit: the old values return
    void deleteRow(); // the current row
    void appendRow(const QVariantList &values); // append, values by field position, post
    void clearRows();                           // in-memory: every row goes, the fields stay

    // --- callbacks -----------------------------------------------------------------------
    int addAfterOpen(Callback callback);
    int addAfterScroll(Callback callback);
    int addAfterClose(Callback callback);
    void removeCallback(int id);
    // After-open and after-scroll callbacks do not run while suspended (nestable).
    void suspendCallbacks() { ++m_suspended; }
    void resumeCallbacks();
    bool callbacksSuspended() const { return m_suspended > 0; }

    // Controls bound to the dataset stop and resume following its cursor (nestable).
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- item model ----------------------------------------------------------------------
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Rows read per fetchMore() in fast mode.
    static constexpr int FetchBatch = 256;

signals:
    // The cursor moved (not while controls are disabled; once when they are enabled again).
    void currentRowChanged(int row);
    void opened();
    void closed();

private:
    struct CallbackEntry
    {
        int id;
        int kind; // 0 open, 1 scroll, 2 close
        Callback callback;
    };

    void runCallbacks(int kind);
    void finishReset();
    void scrolled();
    void requireOpen() const;
    void requireEditing() const;
    int requireField(const QString &name) const;
    void buildFields(const QSqlRecord &record);
    int readRows(int count); // -1: all; returns rows read; throws when the cursor fails
    // The pending row's value of a column through the driver's QVariant, read as type (the
    // schema's type of the column, or Unknown for a column it does not know).
    void storePending(int row, int column, FieldType type, bool fromSchema);
    bool hasPendingRows() const { return m_query || m_cursor || m_native; }
    bool nextPendingRow();
    QVariant pendingValue(int column) const;
    void readBatch(); // throws
    QVariant fitValue(int column, const QVariant &value) const;
    void checkConnection() const;
    // counted: the statement's write was counted already (a first try through runNative).
    std::unique_ptr<QSqlQuery> runQuery(bool forRows, bool counted = false);
    // A SELECT read by the engine's own library (SQLite always, PostgreSQL when every row is
    // read at once), its columns in *record; null for other statements and results.
    std::unique_ptr<NativeRows> runNative(QSqlRecord *record);
    bool usesServerCursor() const;
    // The parameters' values for m_numberedSql, as the driver takes them.
    QVariantList numberedValues() const;

    QPointer<Connection> m_connection;
    QString m_sql;
    QStringList m_paramNames;
    QVariantList m_paramValues;
    QList<int> m_occurrences;
    QString m_positionalSql;
    QString m_numberedSql; // PostgreSQL's own form: "$1", "$2" ...

    QList<FieldDef> m_fields;
    RowStore m_rows;
    std::unique_ptr<QSqlQuery> m_query;     // fast mode: the rows not read yet
    std::unique_ptr<ServerCursor> m_cursor; // or these, on PostgreSQL
    std::unique_ptr<NativeRows> m_native;   // or these, read by the engine's own library
    bool m_nativeTried = false;             // runNative sent the statement, then left it
    bool m_fetchOnDemand = false;
    State m_state = State::Inactive;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    QVariantList m_editBackup;

    QList<CallbackEntry> m_callbacks;
    int m_nextCallbackId = 1;
    int m_suspended = 0;
    int m_disableCount = 0;
    bool m_movedWhileDisabled = false;
    bool m_resetting = false; // inside a reset or insert notification
};

// Suspends a dataset's after-open and after-scroll callbacks for a scope.
class CallbacksSuspended
{
public:
    explicit CallbacksSuspended(Dataset &dataset) : m_dataset(dataset)
    {
        m_dataset.suspendCallbacks();
    }
    ~CallbacksSuspended() { m_dataset.resumeCallbacks(); }
    CallbacksSuspended(const CallbacksSuspended &) = delete;
    CallbacksSuspended &operator=(const CallbacksSuspended &) = delete;

private:
    Dataset &m_dataset;
};

// Disables a dataset's controls for a scope.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(Dataset &dataset) : m_dataset(dataset)
    {
        m_dataset.disableControls();
    }
    ~ControlsDisabled() { m_dataset.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    Dataset &m_dataset;
};
