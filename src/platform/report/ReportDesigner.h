#pragma once
// The report designer: the page canvas with its bands and objects, the data sources' fields
// to drop in, a property panel, undo and redo, save and preview. Every change is one undo step.

#include "ReportTemplate.h"
#include "ReportTexts.h"

#include <QDialog>
#include <functional>

class DesignerScene;
class DesignerView;
class PropertyPanel;
class QTreeWidget;
class QUndoStack;
class ReportData;
struct ObjectEdit;

class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    explicit ReportDesigner(const ReportTexts &texts, QWidget *parent = nullptr);
    ~ReportDesigner() override;

    // Sources for the field list and the preview; the designer does not own them.
    void setData(const ReportData *data);
    // Starts over on a template (no undo history, unmodified).
    void setTemplate(const ReportTemplate &report);
    // Loads a template file; ReportError when it cannot be read.
    void openFile(const QString &path);
    void setFilePath(const QString &path) { m_path = path; }
    QString filePath() const { return m_path; }
    const ReportTemplate &currentTemplate() const { return m_template; }
    bool isModified() const;
    // Writes to filePath(); false after telling the user when it failed.
    bool save();
    // Replaces the built-in preview (rendering with the data set by setData).
    void setPreviewHandler(std::function<void(const ReportTemplate &)> handler);
    void showPreview();

    QUndoStack *undoStack() const { return m_undo; }
    DesignerScene *scene() const { return m_scene; }
    DesignerView *view() const { return m_view; }
    PropertyPanel *propertyPanel() const { return m_panel; }
    QTreeWidget *fieldTree() const { return m_fields; }

    // Edits, each one undo step. Objects are found by name (names are unique).
    QString addObject(ObjectType type, int bandIndex, const QPointF &posMm,
                      const QString &text = {}, const QByteArray &png = {});
    int addBand(BandType type);
    void setObjectRect(const QString &name, const QRectF &rectMm, int bandIndex = -1);
    void setBandHeight(int bandIndex, double heightMm);
    // A property of the selection (objects, else the band, else the page); keys as the panel's.
    void setSelectionProperty(const QString &key, const QVariant &value);
    void deleteSelection();
    // Moves (or with resize, sizes) the selected objects by grid steps.
    void nudgeSelection(int dx, int dy, bool resize);
    void copySelection();
    void paste();
    void dropText(const QPointF &scenePos, const QString &text);

    void selectObjects(const QStringList &names);
    void selectBand(int bandIndex);
    QStringList selectedObjectNames() const;
    int selectedBand() const;

    // Used by the undo steps.
    void applyState(const ReportTemplate &report);

signals:
    void saved(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void commit(const ReportTemplate &after, const QString &text, const QString &mergeKey = {});
    void rebuildScene();
    void updatePanel();
    void updateTitle();
    void fillFieldTree();
    void onObjectsEdited(const QList<ObjectEdit> &edits);
    int targetBandForNewObject(ReportTemplate &report);
    QString placeObject(ReportTemplate &t, ObjectType type, int bandIndex, const QPointF &posMm,
                        const QString &text = {}, const QByteArray &png = {});
    void askPicture();
    bool confirmClose();
    QStringList aliases() const;

    ReportTexts m_texts;
    ReportTemplate m_template;
    QString m_path;
    const ReportData *m_data = nullptr;
    std::function<void(const ReportTemplate &)> m_previewHandler;
    QUndoStack *m_undo = nullptr;
    DesignerScene *m_scene = nullptr;
    DesignerView *m_view = nullptr;
    PropertyPanel *m_panel = nullptr;
    QTreeWidget *m_fields = nullptr;
    QStringList m_selection; // object names
    int m_selectedBand = -1;
    bool m_rebuilding = false;
    bool m_keepPanel = false;
    bool m_zoomFitted = false;
};
