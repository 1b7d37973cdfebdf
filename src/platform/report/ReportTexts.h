#pragma once
// Everything the preview and the designer show to the user. The defaults are English
// placeholders; the program passes its own language.

#include <QString>
#include <functional>

class ReportError;

struct ReportTexts
{
    // Preview
    QString previewTitle = QStringLiteral("Preview");
    QString firstPage = QStringLiteral("First page");
    QString previousPage = QStringLiteral("Previous page");
    QString nextPage = QStringLiteral("Next page");
    QString lastPage = QStringLiteral("Last page");
    QString pageOf = QStringLiteral("/ %1"); // after the page number box, %1 = page count
    QString zoomIn = QStringLiteral("Zoom in");
    QString zoomOut = QStringLiteral("Zoom out");
    QString pageWidth = QStringLiteral("Page width");
    QString wholePage = QStringLiteral("Whole page");
    QString print = QStringLiteral("Print");
    QString exportPdf = QStringLiteral("PDF");
    QString exportXlsx = QStringLiteral("Excel");
    QString close = QStringLiteral("Close");
    QString pdfFilter = QStringLiteral("PDF files (*.pdf)");
    QString xlsxFilter = QStringLiteral("Excel files (*.xlsx)");
    QString errorTitle = QStringLiteral("Error");
    // Words an error is shown with; the English message when not set.
    std::function<QString(const ReportError &)> describeError;

    // Designer
    QString designerTitle = QStringLiteral("Report designer");
    QString save = QStringLiteral("Save");
    QString undo = QStringLiteral("Undo");
    QString redo = QStringLiteral("Redo");
    QString remove = QStringLiteral("Delete");
    QString preview = QStringLiteral("Preview");
    QString addText = QStringLiteral("Text");
    QString addLine = QStringLiteral("Line");
    QString addRect = QStringLiteral("Rectangle");
    QString addPicture = QStringLiteral("Picture");
    QString addBand = QStringLiteral("Band");
    QString pictureFilter = QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp)");
    QString fields = QStringLiteral("Data fields");
    QString variables = QStringLiteral("Variables");
    QString properties = QStringLiteral("Properties");
    QString saveChanges = QStringLiteral("Save the changes to the report?");
    QString unsavedTitle = QStringLiteral("Report designer");

    // Band type names, in the order of BandType.
    QString bandNames[10] = {
        QStringLiteral("Report title"),  QStringLiteral("Page header"),
        QStringLiteral("Group header"),  QStringLiteral("Master data"),
        QStringLiteral("Detail header"), QStringLiteral("Detail data"),
        QStringLiteral("Detail footer"), QStringLiteral("Group footer"),
        QStringLiteral("Summary"),       QStringLiteral("Page footer"),
    };

    // Property labels
    QString page = QStringLiteral("Page");
    QString reportName = QStringLiteral("Report name");
    QString paper = QStringLiteral("Paper");
    QString custom = QStringLiteral("Custom");
    QString orientation = QStringLiteral("Orientation");
    QString portrait = QStringLiteral("Portrait");
    QString landscape = QStringLiteral("Landscape");
    QString paperWidth = QStringLiteral("Paper width");
    QString paperHeight = QStringLiteral("Paper height");
    QString marginLeft = QStringLiteral("Left margin");
    QString marginTop = QStringLiteral("Top margin");
    QString marginRight = QStringLiteral("Right margin");
    QString marginBottom = QStringLiteral("Bottom margin");
    QString name = QStringLiteral("Name");
    QString height = QStringLiteral("Height");
    QString width = QStringLiteral("Width");
    QString left = QStringLiteral("Left");
    QString top = QStringLiteral("Top");
    QString dataAlias = QStringLiteral("Data");
    QString condition = QStringLiteral("Condition");
    QString group = QStringLiteral("Group");
    QString masterKey = QStringLiteral("Master key");
    QString detailKey = QStringLiteral("Detail key");
    QString stretch = QStringLiteral("Stretch");
    QString newPage = QStringLiteral("New page");
    QString repeatOnNewPage = QStringLiteral("Repeat on each page");
    QString text = QStringLiteral("Text");
    QString format = QStringLiteral("Format");
    QString font = QStringLiteral("Font");
    QString fontSize = QStringLiteral("Size");
    QString bold = QStringLiteral("Bold");
    QString italic = QStringLiteral("Italic");
    QString underline = QStringLiteral("Underline");
    QString horizontalAlignment = QStringLiteral("Horizontal");
    QString verticalAlignment = QStringLiteral("Vertical");
    QString alignLeft = QStringLiteral("Left");
    QString alignCenter = QStringLiteral("Centre");
    QString alignRight = QStringLiteral("Right");
    QString alignJustify = QStringLiteral("Justify");
    QString alignTop = QStringLiteral("Top");
    QString alignBottom = QStringLiteral("Bottom");
    QString wordWrap = QStringLiteral("Word wrap");
    QString frame = QStringLiteral("Frame");
    QString lineWidth = QStringLiteral("Line width");
    QString lineColor = QStringLiteral("Line colour");
    QString textColor = QStringLiteral("Text colour");
    QString fillColor = QStringLiteral("Fill");
    QString keepAspect = QStringLiteral("Keep aspect");
    QString millimetres = QStringLiteral(" mm");
};
