#include "ReportRenderer.h"

#include "DisplayFormat.h"
#include "ReportDataSource.h"
#include "ReportExpression.h"
#include "ReportPainter.h"

#include <optional>

namespace {

using Kind = ReportExpression::Kind;
using Function = ReportExpression::Function;

// Stands for the page count until the last page is known.
const QChar kTotalPagesMark(0xE000);
constexpr double kEpsilon = 0.001;

enum class Slot
{
    None,
    Master,
    Detail,
    Other
};
enum class Scope
{
    Report,
    Page,
    Group,
    Detail
};

struct Accumulator
{
    double sum = 0;
    qint64 count = 0;
    double min = 0;
    double max = 0;

    void addRow() { ++count; }
    void addValue(const QVariant &v, bool countOnly)
    {
        if (v.isNull() || !v.isValid() ||
            (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            return;
        if (countOnly) {
            ++count;
            return;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return;
        min = count == 0 ? d : qMin(min, d);
        max = count == 0 ? d : qMax(max, d);
        sum += d;
        ++count;
    }
};

struct AggregateSpec
{
    Function function = Function::Sum;
    QString alias;
    QString field;
    Slot slot = Slot::None;
    const ReportDataSource *other = nullptr;
    const ReportDataSource *cachedSource = nullptr;
    int cachedField = -1;
};

struct CompiledPart
{
    ReportExpression expression;
    Slot slot = Slot::None;
    const ReportDataSource *other = nullptr;
    const ReportDataSource *cachedSource = nullptr;
    int cachedField = -1;
    int aggregate = -1;
};

struct CompiledObject
{
    const ReportObject *object = nullptr;
    std::vector<CompiledPart> parts;
    bool single = false; // one expression and nothing else
};

struct CompiledBand
{
    const ReportBand *band = nullptr;
    std::vector<CompiledObject> objects;
};

struct Evaluated
{
    QString text;
    QVariant value;
    double height = 0;
};

class Layout
{
public:
    Layout(const ReportTemplate &report, const ReportData &data, const RenderOptions &options,
           PageSink *sink)
        : m_data(data), m_options(options), m_sink(sink), m_report(report)
    {
    }

    // Without a sink the pages are only counted: texts are formatted only where they decide
    // a band's height.
    int run();
    // Pages are handed over with the page count in place of its mark; without a known count
    // the marks stay and the caller fills them in at the end.
    void setTotalPages(int total) { m_totalPages = total; }

private:
    void compile();
    CompiledBand compileBand(const ReportBand &band);
    void compileParts(const QString &text, std::vector<CompiledPart> &parts);
    Slot slotFor(const QString &alias, const ReportDataSource **other) const;
    int aggregateIndex(const ReportExpression &e);

    const ReportDataSource *sourceOf(Slot slot, const ReportDataSource *other) const;
    int rowOf(Slot slot, const ReportDataSource *source) const;
    QVariant fieldValue(CompiledPart &part) const;
    QVariant aggregateValue(int index, Scope scope, int level);
    QVariant partValue(CompiledPart &part, Scope scope, int level, BandType band);
    QString text(std::vector<CompiledPart> &parts, Scope scope, int level, BandType band,
                 const QString &format);

    double evaluate(CompiledBand &band, Scope scope, int level);
    void place(CompiledBand &band, double height);
    void emitBand(CompiledBand *band, Scope scope, int level, Slot dataSlot = Slot::None);
    void emitFixed(CompiledBand *band, Scope scope, int level = 0);

    void newPage();
    void finishPage();

    void accumulate(Slot slot, int row, bool pageOnly);
    void runDetail(int masterRow);
    void keepHeadersWithRow(int firstLevel);
    QList<int> detailRows(int masterRow, const ReportDataSource **source);
    QString groupKey(int level);

    const ReportData &m_data;
    const RenderOptions &m_options;
    PageSink *m_sink;
    const ReportTemplate &m_report;

    std::vector<CompiledBand> m_bands;
    CompiledBand *m_title = nullptr;
    CompiledBand *m_pageHeader = nullptr;
    CompiledBand *m_pageFooter = nullptr;
    CompiledBand *m_summary = nullptr;
    CompiledBand *m_master = nullptr;
    CompiledBand *m_detailHeader = nullptr;
    CompiledBand *m_detail = nullptr;
    CompiledBand *m_detailFooter = nullptr;
    std::vector<CompiledBand *> m_groupHeaders;
    std::vector<CompiledBand *> m_groupFooters; // by level, may hold nullptr
    std::vector<std::vector<CompiledPart>> m_groupConditions;

    QString m_masterAlias;
    QString m_detailAlias;
    const ReportDataSource *m_masterSource = nullptr;
    const ReportDataSource *m_detailSource = nullptr;
    int m_masterRow = -1;
    int m_detailRow = -1;
    int m_masterLine = 0;
    int m_detailLine = 0;
    bool m_detailIndexBuilt = false;
    int m_openGroups = 0;    // group levels whose header is printed and footer not yet
    bool m_inDetail = false; // between a detail header and the detail footer
    QHash<QString, QList<int>> m_detailIndex;
    int m_masterKeyField = -1;

    std::vector<AggregateSpec> m_aggregates;
    std::vector<Accumulator> m_reportAcc, m_pageAcc, m_detailAcc;
    std::vector<std::vector<Accumulator>> m_groupAcc;
    std::vector<std::optional<Accumulator>> m_otherAcc;

    std::vector<Evaluated> m_evaluated;
    RenderedPage m_page;
    bool m_pageOpen = false;
    int m_pageNumber = 0;
    int m_totalPages = -1;
    size_t m_itemsPerPage = 0;
    QRectF m_content;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
};

void fillTotalPages(RenderedPage &page, int total)
{
    const QString text = QString::number(total);
    for (RenderedItem &item : page.items) {
        if (!item.text.contains(kTotalPagesMark))
            continue;
        item.text.replace(kTotalPagesMark, text);
        if (item.value.typeId() == QMetaType::QString)
            item.value = total;
    }
}

void Layout::compile()
{
    // Expressions need to know which aliases the data bands walk before they are compiled.
    if (const ReportBand *master = m_report.band(BandType::MasterData))
        m_masterAlias = master->dataAlias;
    if (const ReportBand *detail = m_report.band(BandType::DetailData))
        m_detailAlias = detail->dataAlias;
    m_bands.reserve(size_t(m_report.bands.size()));
    for (const ReportBand &band : m_report.bands)
        m_bands.push_back(compileBand(band));

    QList<CompiledBand *> footers;
    for (CompiledBand &b : m_bands) {
        switch (b.band->type) {
        case BandType::ReportTitle:
            m_title = m_title ? m_title : &b;
            break;
        case BandType::PageHeader:
            m_pageHeader = m_pageHeader ? m_pageHeader : &b;
            break;
        case BandType::PageFooter:
            m_pageFooter = m_pageFooter ? m_pageFooter : &b;
            break;
        case BandType::Summary:
            m_summary = m_summary ? m_summary : &b;
            break;
        case BandType::MasterData:
            m_master = m_master ? m_master : &b;
            break;
        case BandType::DetailHeader:
            m_detailHeader = m_detailHeader ? m_detailHeader : &b;
            break;
        case BandType::DetailData:
            m_detail = m_detail ? m_detail : &b;
            break;
        case BandType::DetailFooter:
            m_detailFooter = m_detailFooter ? m_detailFooter : &b;
            break;
        case BandType::GroupHeader:
            m_groupHeaders.push_back(&b);
            break;
        case BandType::GroupFooter:
            footers.append(&b);
            break;
        }
    }
    // Group footers name their header; unnamed ones close the innermost group still open.
    m_groupFooters.assign(m_groupHeaders.size(), nullptr);
    QList<CompiledBand *> unnamed;
    for (CompiledBand *f : footers) {
        bool matched = false;
        for (size_t level = 0; level < m_groupHeaders.size() && !f->band->group.isEmpty();
             ++level) {
            if (m_groupHeaders[level]->band->name == f->band->group && !m_groupFooters[level]) {
                m_groupFooters[level] = f;
                matched = true;
                break;
            }
        }
        if (!matched)
            unnamed.append(f);
    }
    for (CompiledBand *f : unnamed) {
        for (size_t level = m_groupHeaders.size(); level-- > 0;) {
            if (!m_groupFooters[level]) {
                m_groupFooters[level] = f;
                break;
            }
        }
    }
    for (CompiledBand *h : m_groupHeaders) {
        QString condition = h->band->condition.trimmed();
        if (!condition.contains(QLatin1Char('[')))
            condition = QLatin1Char('[') + condition + QLatin1Char(']');
        std::vector<CompiledPart> parts;
        compileParts(condition, parts);
        m_groupConditions.push_back(std::move(parts));
    }
    const size_t n = m_aggregates.size();
    m_reportAcc.assign(n, {});
    m_pageAcc.assign(n, {});
    m_detailAcc.assign(n, {});
    m_groupAcc.assign(m_groupHeaders.size(), std::vector<Accumulator>(n));
    m_otherAcc.assign(n, std::nullopt);
}

Slot Layout::slotFor(const QString &alias, const ReportDataSource **other) const
{
    *other = nullptr;
    if (!m_masterAlias.isEmpty() && alias.compare(m_masterAlias, Qt::CaseInsensitive) == 0)
        return Slot::Master;
    if (!m_detailAlias.isEmpty() && alias.compare(m_detailAlias, Qt::CaseInsensitive) == 0)
        return Slot::Detail;
    *other = m_data.source(alias);
    return *other ? Slot::Other : Slot::None;
}

int Layout::aggregateIndex(const ReportExpression &e)
{
    for (size_t i = 0; i < m_aggregates.size(); ++i) {
        const AggregateSpec &s = m_aggregates[i];
        if (s.function == e.function && s.alias.compare(e.alias, Qt::CaseInsensitive) == 0 &&
            s.field == e.field)
            return int(i);
    }
    AggregateSpec spec;
    spec.function = e.function;
    spec.alias = e.alias;
    spec.field = e.field;
    spec.slot = slotFor(e.alias, &spec.other);
    m_aggregates.push_back(spec);
    return int(m_aggregates.size() - 1);
}

void Layout::compileParts(const QString &text, std::vector<CompiledPart> &parts)
{
    for (const ReportExpression &e : ReportExpressions::parseText(text)) {
        CompiledPart part;
        part.expression = e;
        if (e.kind == Kind::Field)
            part.slot = slotFor(e.alias, &part.other);
        else if (e.kind == Kind::Aggregate)
            part.aggregate = aggregateIndex(e);
        parts.push_back(part);
    }
}

CompiledBand Layout::compileBand(const ReportBand &band)
{
    CompiledBand compiled;
    compiled.band = &band;
    for (const ReportObject &object : band.objects) {
        CompiledObject o;
        o.object = &object;
        if (object.type == ObjectType::Text) {
            compileParts(object.text, o.parts);
            o.single = o.parts.size() == 1 && o.parts.front().expression.kind != Kind::Literal;
        }
        compiled.objects.push_back(std::move(o));
    }
    return compiled;
}

const ReportDataSource *Layout::sourceOf(Slot slot, const ReportDataSource *other) const
{
    switch (slot) {
    case Slot::Master:
        return m_masterSource;
    case Slot::Detail:
        return m_detailSource ? m_detailSource : m_data.source(m_detailAlias);
    case Slot::Other:
        return other;
    case Slot::None:
        break;
    }
    return nullptr;
}

int Layout::rowOf(Slot slot, const ReportDataSource *source) const
{
    if (slot == Slot::Master && m_masterRow >= 0)
        return m_masterRow;
    if (slot == Slot::Detail && m_detailRow >= 0)
        return m_detailRow;
    return source->currentRow();
}

QVariant Layout::fieldValue(CompiledPart &part) const
{
    const ReportDataSource *source = sourceOf(part.slot, part.other);
    if (!source)
        return {};
    if (source != part.cachedSource) {
        part.cachedSource = source;
        part.cachedField = source->fieldIndex(part.expression.field);
    }
    if (part.cachedField < 0)
        return {};
    return source->value(rowOf(part.slot, source), part.cachedField);
}

QVariant Layout::aggregateValue(int index, Scope scope, int level)
{
    const AggregateSpec &spec = m_aggregates[size_t(index)];
    const Accumulator *acc = nullptr;
    Accumulator empty;
    if (spec.slot == Slot::Other) {
        std::optional<Accumulator> &other = m_otherAcc[size_t(index)];
        if (!other) {
            other = Accumulator();
            const int field = spec.field.isEmpty() ? -1 : spec.other->fieldIndex(spec.field);
            for (int r = 0, n = spec.other->rowCount(); r < n; ++r) {
                if (spec.field.isEmpty())
                    other->addRow();
                else if (field >= 0)
                    other->addValue(spec.other->value(r, field), spec.function == Function::Count);
            }
        }
        acc = &*other;
    } else if (spec.slot == Slot::None) {
        acc = &empty;
    } else {
        switch (scope) {
        case Scope::Report:
            acc = &m_reportAcc[size_t(index)];
            break;
        case Scope::Page:
            acc = &m_pageAcc[size_t(index)];
            break;
        case Scope::Detail:
            acc = &m_detailAcc[size_t(index)];
            break;
        case Scope::Group:
            acc = &m_groupAcc[size_t(level)][size_t(index)];
            break;
        }
    }
    switch (spec.function) {
    case Function::Sum:
        return acc->sum;
    case Function::Count:
        return acc->count;
    case Function::Avg:
        return acc->count ? acc->sum / double(acc->count) : 0.0;
    case Function::Min:
        return acc->count ? QVariant(acc->min) : QVariant();
    case Function::Max:
        return acc->count ? QVariant(acc->max) : QVariant();
    }
    return {};
}

QVariant Layout::partValue(CompiledPart &part, Scope scope, int level, BandType band)
{
    switch (part.expression.kind) {
    case Kind::Literal:
        return part.expression.text;
    case Kind::Field:
        return fieldValue(part);
    case Kind::Page:
        return m_pageNumber;
    case Kind::TotalPages:
        return QString(kTotalPagesMark);
    case Kind::Line:
        return band == BandType::DetailData ? m_detailLine : m_masterLine;
    case Kind::Date:
        return m_options.now.date();
    case Kind::Time:
        return m_options.now.time();
    case Kind::Aggregate:
        return aggregateValue(part.aggregate, scope, level);
    }
    return {};
}

QString Layout::text(std::vector<CompiledPart> &parts, Scope scope, int level, BandType band,
                     const QString &format)
{
    QString out;
    for (CompiledPart &part : parts) {
        if (part.expression.kind == Kind::Literal)
            out += part.expression.text;
        else
            out += DisplayFormat::toText(partValue(part, scope, level, band), format,
                                         m_options.booleanTexts);
    }
    return out;
}

double Layout::evaluate(CompiledBand &band, Scope scope, int level)
{
    const BandType type = band.band->type;
    double height = band.band->height;
    m_evaluated.resize(band.objects.size());
    for (size_t i = 0; i < band.objects.size(); ++i) {
        CompiledObject &o = band.objects[i];
        Evaluated &e = m_evaluated[i];
        e.value.clear();
        e.text.clear();
        e.height = o.object->rect.height();
        if (o.object->type != ObjectType::Text)
            continue;
        const bool grows = o.object->stretch || (band.band->stretch && o.object->wordWrap);
        if (!m_sink && !grows)
            continue;
        if (o.single) {
            e.value = partValue(o.parts.front(), scope, level, type);
            e.text = DisplayFormat::toText(e.value, o.object->format, m_options.booleanTexts);
        } else {
            e.text = text(o.parts, scope, level, type, o.object->format);
        }
        if (grows) {
            e.height = qMax(e.height, ReportPainter::textHeight(*o.object, e.text));
            height = qMax(height, o.object->rect.y() + e.height);
        }
    }
    return height;
}

void Layout::place(CompiledBand &band, double height)
{
    if (!m_sink) {
        m_y += height;
        return;
    }
    const double grown = height - band.band->height;
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const ReportObject *object = band.objects[i].object;
        Evaluated &e = m_evaluated[i];
        QRectF rect = object->rect;
        rect.setHeight(e.height);
        // Cells that reach the band's bottom follow it when the band grows, so rows stay closed.
        if (grown > kEpsilon && object->type != ObjectType::Line &&
            object->rect.bottom() >= band.band->height - kEpsilon)
            rect.setBottom(height);
        rect.translate(m_content.left(), m_y);
        RenderedItem item;
        item.object = object;
        item.band = band.band->type;
        item.rect = rect;
        item.text = std::move(e.text);
        item.value = std::move(e.value);
        m_page.items.push_back(std::move(item));
    }
    m_itemsPerPage = qMax(m_itemsPerPage, m_page.items.size());
    m_y += height;
}

void Layout::emitFixed(CompiledBand *band, Scope scope, int level)
{
    if (!band)
        return;
    place(*band, evaluate(*band, scope, level));
}

void Layout::emitBand(CompiledBand *band, Scope scope, int level, Slot dataSlot)
{
    if (!band)
        return;
    double height = evaluate(*band, scope, level);
    const bool onFreshPage = m_y <= m_bodyTop + kEpsilon;
    if (!onFreshPage && (band->band->startNewPage || m_y + height > m_bodyBottom + kEpsilon)) {
        newPage();
        // The page header reused the evaluation buffer, and page values changed.
        height = evaluate(*band, scope, level);
    }
    // A row counts for the totals of the page it lands on.
    if (dataSlot == Slot::Master)
        accumulate(Slot::Master, m_masterRow, true);
    else if (dataSlot == Slot::Detail)
        accumulate(Slot::Detail, m_detailRow, true);
    place(*band, height);
}

void Layout::finishPage()
{
    if (!m_pageOpen)
        return;
    if (m_pageFooter) {
        m_y = m_content.bottom() - m_pageFooter->band->height;
        emitFixed(m_pageFooter, Scope::Page);
    }
    m_pageOpen = false;
    if (!m_sink)
        return;
    if (m_totalPages >= 0)
        fillTotalPages(m_page, m_totalPages);
    m_sink->addPage(std::move(m_page));
    m_page = RenderedPage();
}

void Layout::newPage()
{
    finishPage();
    m_pageOpen = true;
    // Pages of one report hold about as many items as each other.
    m_page.items.reserve(m_itemsPerPage);
    ++m_pageNumber;
    m_y = m_content.top();
    for (Accumulator &a : m_pageAcc)
        a = {};
    if (m_pageNumber == 1)
        emitFixed(m_title, Scope::Report);
    emitFixed(m_pageHeader, Scope::Page);
    // Headers of groups and detail lists that go on over the page break, when they ask to.
    for (int level = 0; level < m_openGroups; ++level) {
        CompiledBand *header = m_groupHeaders[size_t(level)];
        if (header->band->repeatOnNewPage)
            emitFixed(header, Scope::Group, level);
    }
    if (m_inDetail && m_detailHeader && m_detailHeader->band->repeatOnNewPage)
        emitFixed(m_detailHeader, Scope::Detail);
    m_bodyTop = m_y;
}

void Layout::accumulate(Slot slot, int row, bool pageOnly)
{
    for (size_t k = 0; k < m_aggregates.size(); ++k) {
        AggregateSpec &spec = m_aggregates[k];
        if (spec.slot != slot)
            continue;
        const bool rowsOnly = spec.field.isEmpty();
        QVariant v;
        if (!rowsOnly) {
            const ReportDataSource *source = sourceOf(slot, nullptr);
            if (!source)
                continue;
            if (source != spec.cachedSource) {
                spec.cachedSource = source;
                spec.cachedField = source->fieldIndex(spec.field);
            }
            if (spec.cachedField < 0)
                continue;
            v = source->value(row, spec.cachedField);
        }
        const bool countOnly = spec.function == Function::Count;
        const auto add = [&](Accumulator &a) {
            if (rowsOnly)
                a.addRow();
            else
                a.addValue(v, countOnly);
        };
        if (pageOnly) {
            add(m_pageAcc[k]);
            continue;
        }
        add(m_reportAcc[k]);
        add(m_detailAcc[k]);
        for (std::vector<Accumulator> &level : m_groupAcc)
            add(level[k]);
    }
}

QString Layout::groupKey(int level)
{
    return text(m_groupConditions[size_t(level)], Scope::Group, level, BandType::GroupHeader,
                QString());
}

QList<int> Layout::detailRows(int masterRow, const ReportDataSource **source)
{
    const ReportBand &band = *m_detail->band;
    if (const ReportData::DetailProvider provider = m_data.detailProvider(band.dataAlias)) {
        *source = provider(masterRow);
    } else {
        *source = m_data.source(band.dataAlias);
    }
    QList<int> rows;
    if (!*source)
        return rows;
    if (!m_data.detailProvider(band.dataAlias) && !band.masterKey.isEmpty() &&
        !band.detailKey.isEmpty() && m_masterSource) {
        if (!m_detailIndexBuilt) {
            m_detailIndexBuilt = true;
            m_masterKeyField = m_masterSource->fieldIndex(band.masterKey);
            const int field = (*source)->fieldIndex(band.detailKey);
            for (int r = 0, n = (*source)->rowCount(); field >= 0 && r < n; ++r)
                m_detailIndex[(*source)->value(r, field).toString()].append(r);
        }
        if (m_masterKeyField < 0)
            return rows;
        return m_detailIndex.value(m_masterSource->value(masterRow, m_masterKeyField).toString());
    }
    const int n = (*source)->rowCount();
    rows.reserve(n);
    for (int r = 0; r < n; ++r)
        rows.append(r);
    return rows;
}

void Layout::runDetail(int masterRow)
{
    const ReportDataSource *source = nullptr;
    const QList<int> rows = detailRows(masterRow, &source);
    if (rows.isEmpty())
        return;
    m_detailSource = source;
    for (Accumulator &a : m_detailAcc)
        a = {};
    emitBand(m_detailHeader, Scope::Detail, 0);
    m_inDetail = true;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        m_detailRow = rows.at(i);
        m_detailLine = int(i + 1);
        accumulate(Slot::Detail, m_detailRow, false);
        emitBand(m_detail, Scope::Report, 0, Slot::Detail);
    }
    m_inDetail = false;
    emitBand(m_detailFooter, Scope::Detail, 0);
    m_detailRow = -1;
}

void Layout::keepHeadersWithRow(int firstLevel)
{
    // Group headers do not stay alone at the bottom of a page: when they and the first row
    // (at its designed height) do not fit, the page ends before them.
    double needed = m_master ? m_master->band->height : 0;
    for (size_t level = size_t(firstLevel); level < m_groupHeaders.size(); ++level)
        needed += m_groupHeaders[level]->band->height;
    if (m_y > m_bodyTop + kEpsilon && m_y + needed > m_bodyBottom + kEpsilon)
        newPage();
}

int Layout::run()
{
    compile();
    m_content = m_report.page.contentRect();
    m_bodyBottom = m_content.bottom() - (m_pageFooter ? m_pageFooter->band->height : 0);
    if (m_master)
        m_masterSource = m_data.source(m_master->band->dataAlias);

    newPage();
    if (m_master && m_masterSource) {
        const int levels = int(m_groupHeaders.size());
        QStringList keys(levels);
        const int n = m_masterSource->rowCount();
        for (int r = 0; r < n; ++r) {
            m_masterRow = r;
            m_masterLine = r + 1;
            int changed = r == 0 ? 0 : levels;
            QStringList newKeys(levels);
            for (int level = 0; level < levels; ++level) {
                newKeys[level] = groupKey(level);
                if (changed == levels && newKeys[level] != keys[level])
                    changed = level;
            }
            m_openGroups = qMin(m_openGroups, changed);
            if (r > 0 && changed < levels) {
                m_masterRow = r - 1;
                for (int level = levels - 1; level >= changed; --level)
                    emitBand(m_groupFooters[size_t(level)], Scope::Group, level);
                m_masterRow = r;
            }
            if (changed < levels)
                keepHeadersWithRow(changed);
            for (int level = changed; level < levels; ++level) {
                for (Accumulator &a : m_groupAcc[size_t(level)])
                    a = {};
                emitBand(m_groupHeaders[size_t(level)], Scope::Group, level);
                m_openGroups = level + 1;
            }
            keys = newKeys;
            accumulate(Slot::Master, r, false);
            emitBand(m_master, Scope::Report, 0, Slot::Master);
            if (m_detail)
                runDetail(r);
        }
        m_openGroups = 0;
        if (n > 0) {
            m_masterRow = n - 1;
            for (int level = levels - 1; level >= 0; --level)
                emitBand(m_groupFooters[size_t(level)], Scope::Group, level);
        }
        m_masterRow = -1;
    }
    emitBand(m_summary, Scope::Report, 0);
    finishPage();
    return m_pageNumber;
}

class KeepPages : public PageSink
{
public:
    explicit KeepPages(ReportDocument &document) : m_document(document) {}
    void addPage(RenderedPage &&page) override { m_document.addPage() = std::move(page); }

private:
    ReportDocument &m_document;
};

} // namespace

ReportDocument ReportRenderer::render(const ReportTemplate &report, const ReportData &data,
                                      const RenderOptions &options)
{
    ReportDocument document(std::make_shared<const ReportTemplate>(report));
    KeepPages keep(document);
    Layout layout(document.report(), data, options, &keep);
    const int pages = layout.run();
    if (showsTotalPages(report)) {
        for (RenderedPage &page : document.pages())
            fillTotalPages(page, pages);
    }
    return document;
}

bool ReportRenderer::showsTotalPages(const ReportTemplate &report)
{
    for (const ReportBand &band : report.bands) {
        for (const ReportObject &object : band.objects) {
            if (object.type != ObjectType::Text || !object.text.contains(QLatin1Char('[')))
                continue;
            for (const ReportExpression &e : ReportExpressions::parseText(object.text)) {
                if (e.kind == Kind::TotalPages)
                    return true;
            }
        }
    }
    return false;
}

int ReportRenderer::countPages(const ReportTemplate &report, const ReportData &data,
                               const RenderOptions &options)
{
    return Layout(report, data, options, nullptr).run();
}

int ReportRenderer::stream(const ReportTemplate &report, const ReportData &data,
                           const RenderOptions &options, PageSink &sink)
{
    Layout layout(report, data, options, &sink);
    // The count comes from a first pass that formats nothing it need not measure.
    if (ReportRenderer::showsTotalPages(report))
        layout.setTotalPages(countPages(report, data, options));
    return layout.run();
}
