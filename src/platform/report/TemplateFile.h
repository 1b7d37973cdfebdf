#pragma once
// The XML file format of report templates (<name>.rapor). Lengths in mm, colours as #rrggbb.
//
// <report version="1" name="...">
//   <page paper="A4|A5|Letter|Custom" orientation="portrait|landscape" width="" height=""
//         left="10" top="10" right="10" bottom="10"/>
//   <band type="reportTitle|pageHeader|groupHeader|masterData|detailHeader|detailData|
//               detailFooter|groupFooter|summary|pageFooter" name="" height=""
//         data="alias" condition="expression" group="header name" masterKey="" detailKey=""
//         stretch="true" newPage="true" repeat="true">
//     <text name="" x="" y="" width="" height="" format="" font="" size="" bold="true"
//           italic="true" underline="true" halign="left|center|right|justify"
//           valign="top|center|bottom" wrap="true" stretch="true" frame="left top right bottom"
//           lineWidth="" lineColor="" color="" fill="">text with [expressions]</text>
//     <line .../>  <rect .../>  <picture ... keepAspect="true">base64 PNG</picture>
//   </band>
// </report>

#include "ReportTemplate.h"

#include <QByteArray>

// Throw ReportError naming the file (or the given name) on any fault.
ReportTemplate readTemplateFile(const QString &path);
ReportTemplate parseTemplate(const QByteArray &xml, const QString &fileName);
QByteArray templateToXml(const ReportTemplate &report);
void writeTemplateFile(const ReportTemplate &report, const QString &path);
