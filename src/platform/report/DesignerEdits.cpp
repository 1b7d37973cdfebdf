#include "DesignerEdits.h"

#include "ReportDesigner.h"

namespace DesignerEdits {

void TemplateCommand::redo()
{
    m_designer->applyState(m_after);
}

void TemplateCommand::undo()
{
    m_designer->applyState(m_before);
}

bool applyPageProperty(ReportTemplate &t, const QString &key, const QVariant &v)
{
    PageSetup &p = t.page;
    if (key == QLatin1String("page.name"))
        t.name = v.toString();
    else if (key == QLatin1String("page.paper"))
        p.paper = PaperSize(v.toInt());
    else if (key == QLatin1String("page.landscape"))
        p.landscape = v.toBool();
    else if (key == QLatin1String("page.width"))
        p.customWidth = v.toDouble();
    else if (key == QLatin1String("page.height"))
        p.customHeight = v.toDouble();
    else if (key == QLatin1String("page.left"))
        p.marginLeft = v.toDouble();
    else if (key == QLatin1String("page.top"))
        p.marginTop = v.toDouble();
    else if (key == QLatin1String("page.right"))
        p.marginRight = v.toDouble();
    else if (key == QLatin1String("page.bottom"))
        p.marginBottom = v.toDouble();
    else
        return false;
    return true;
}

bool applyBandProperty(ReportBand &b, const QString &key, const QVariant &v)
{
    if (key == QLatin1String("name"))
        b.name = v.toString();
    else if (key == QLatin1String("height"))
        b.height = qMax(0.0, v.toDouble());
    else if (key == QLatin1String("data"))
        b.dataAlias = v.toString().trimmed();
    else if (key == QLatin1String("condition"))
        b.condition = v.toString();
    else if (key == QLatin1String("group"))
        b.group = v.toString();
    else if (key == QLatin1String("masterKey"))
        b.masterKey = v.toString().trimmed();
    else if (key == QLatin1String("detailKey"))
        b.detailKey = v.toString().trimmed();
    else if (key == QLatin1String("stretch"))
        b.stretch = v.toBool();
    else if (key == QLatin1String("newPage"))
        b.startNewPage = v.toBool();
    else if (key == QLatin1String("repeat"))
        b.repeatOnNewPage = v.toBool();
    else
        return false;
    return true;
}

bool applyObjectProperty(ReportObject &o, const QString &key, const QVariant &v)
{
    const auto setAlignment = [&o](Qt::Alignment part, Qt::Alignment mask) {
        o.alignment = (o.alignment & ~mask) | part;
    };
    if (key == QLatin1String("name"))
        o.name = v.toString();
    else if (key == QLatin1String("x"))
        o.rect.moveLeft(v.toDouble());
    else if (key == QLatin1String("y"))
        o.rect.moveTop(v.toDouble());
    else if (key == QLatin1String("width"))
        o.rect.setWidth(v.toDouble());
    else if (key == QLatin1String("height"))
        o.rect.setHeight(v.toDouble());
    else if (key == QLatin1String("text"))
        o.text = v.toString();
    else if (key == QLatin1String("format"))
        o.format = v.toString().trimmed();
    else if (key == QLatin1String("font"))
        o.font.family = v.toString();
    else if (key == QLatin1String("size"))
        o.font.pointSize = v.toDouble();
    else if (key == QLatin1String("bold"))
        o.font.bold = v.toBool();
    else if (key == QLatin1String("italic"))
        o.font.italic = v.toBool();
    else if (key == QLatin1String("underline"))
        o.font.underline = v.toBool();
    else if (key == QLatin1String("halign"))
        setAlignment(Qt::Alignment(v.toInt()), Qt::AlignHorizontal_Mask);
    else if (key == QLatin1String("valign"))
        setAlignment(Qt::Alignment(v.toInt()), Qt::AlignVertical_Mask);
    else if (key == QLatin1String("wrap"))
        o.wordWrap = v.toBool();
    else if (key == QLatin1String("stretch"))
        o.stretch = v.toBool();
    else if (key == QLatin1String("frame"))
        o.frame = v.toInt() > 0 ? (o.frame | v.toInt()) : (o.frame & ~(-v.toInt()));
    else if (key == QLatin1String("lineWidth"))
        o.lineWidth = v.toDouble();
    else if (key == QLatin1String("lineColor"))
        o.lineColor = v.value<QColor>();
    else if (key == QLatin1String("color"))
        o.textColor = v.value<QColor>();
    else if (key == QLatin1String("fill"))
        o.fillColor = v.value<QColor>();
    else if (key == QLatin1String("keepAspect"))
        o.keepAspect = v.toBool();
    else
        return false;
    return true;
}

} // namespace DesignerEdits
