#pragma once
// Designer edits: the undo step (the template before and after an edit) and the property
// keys of the property panel applied to a template, a band or an object.

#include "ReportTemplate.h"

#include <QUndoCommand>
#include <QVariant>

class ReportDesigner;

namespace DesignerEdits {

// One designer edit as the template before and after it.
class TemplateCommand : public QUndoCommand
{
public:
    TemplateCommand(ReportDesigner *designer, ReportTemplate before, ReportTemplate after,
                    const QString &text, QString mergeKey)
        : QUndoCommand(text), m_designer(designer), m_before(std::move(before)),
          m_after(std::move(after)), m_mergeKey(std::move(mergeKey))
    {
    }
    void redo() override;
    void undo() override;
    int id() const override { return m_mergeKey.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const TemplateCommand *>(other);
        if (next->m_mergeKey != m_mergeKey)
            return false;
        m_after = next->m_after;
        return true;
    }

private:
    ReportDesigner *m_designer;
    ReportTemplate m_before;
    ReportTemplate m_after;
    QString m_mergeKey;
};

// False when the key is not one of theirs.
bool applyPageProperty(ReportTemplate &t, const QString &key, const QVariant &v);
bool applyBandProperty(ReportBand &b, const QString &key, const QVariant &v);
bool applyObjectProperty(ReportObject &o, const QString &key, const QVariant &v);

} // namespace DesignerEdits
