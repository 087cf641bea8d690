// The text of a PDF file as poppler's pdftotext reads it (pages separated by form
// feeds); with layout set, each line keeps its columns. Empty when it cannot be read.
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

namespace probe {

inline QString pdf_text(const QString& path, bool layout = false)
{
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    arguments << path << QStringLiteral("-");
    QProcess text;
    text.start(QStringLiteral("pdftotext"), arguments);
    if (!text.waitForFinished(20000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

}  // namespace probe
