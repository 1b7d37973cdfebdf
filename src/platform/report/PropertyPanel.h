#pragma once
// The designer's property panel for the page, a band or an object. Every committed edit is
// reported as a key and a value; the designer applies it as an undoable step.

#include "ReportTemplate.h"
#include "ReportTexts.h"

#include <QScrollArea>
#include <QVariant>

class QFormLayout;

class PropertyPanel : public QScrollArea
{
    Q_OBJECT
public:
    PropertyPanel(const ReportTexts &texts, QWidget *parent = nullptr);

    void showPage(const ReportTemplate &report);
    void showBand(const ReportBand &band, const QStringList &aliases, const QStringList &groups);
    void showObject(const ReportObject &object);

signals:
    void edited(const QString &key, const QVariant &value);

private:
    void begin(const QString &heading);
    void finish();
    void addText(const QString &label, const QString &key, const QString &value);
    void addMultiline(const QString &label, const QString &key, const QString &value);
    void addNumber(const QString &label, const QString &key, double value, double min, double max,
                   int decimals = 1, const QString &suffix = {});
    void addCheck(const QString &label, const QString &key, bool value);
    void addChoice(const QString &label, const QString &key,
                   const QList<QPair<QString, QVariant>> &items, const QVariant &current,
                   bool editable = false);
    void addColor(const QString &label, const QString &key, const QColor &value);

    ReportTexts m_texts;
    QFormLayout *m_form = nullptr;
    QWidget *m_content = nullptr;
};
