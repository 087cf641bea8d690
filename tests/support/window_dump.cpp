/*
 * Turns the controls of a form into lines of space-separated fields, then compares those lines
 * with a stored file or rewrites the file. Colours, alignment and the default font are first
 * reduced to short fixed words, so that two dumps compare as plain strings.
 */
#include "tests/support/window_dump.h"

#include "common/ui/kit.h"
#include "common/ui/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStringList>

namespace probe {

namespace {

// A valid colour is written as #rrggbb, so its alpha does not show in the dump.
QString colour_text(const QColor& c)
{
    return c.isValid() ? c.name() : QStringLiteral("-");
}

QString align_text(Qt::Alignment a)
{
    // The mask drops the vertical flags: left with vertical centring still gives L, while
    // justified text falls to "-".
    switch (a & Qt::AlignHorizontal_Mask) {
    case Qt::AlignLeft:
        return QStringLiteral("L");
    case Qt::AlignRight:
        return QStringLiteral("R");
    case Qt::AlignHCenter:
        return QStringLiteral("C");
    default:
        return QStringLiteral("-");
    }
}

QString control_line(const QWidget* w)
{
    const QRect r = w->geometry();
    const QFont f = w->font();
    const QString face = f.family() == QApplication::font().family() ? QStringLiteral("default") : f.family();
    const auto* label = qobject_cast<const QLabel*>(w);
    // An unset index is written as -1, the default of probe::control. isHidden tells the control's
    // own state, so one on a form not yet on screen can still read shown. Escaping the newlines
    // keeps a caption of several lines on one line of the dump.
    QStringList parts = {
        w->objectName(),
        QString::number(w->property("index").isValid() ? w->property("index").toInt() : -1),
        QStringLiteral("%1,%2,%3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()),
        w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"),
        QLatin1Char('"') + ui::caption(w).replace(QLatin1Char('\n'), QStringLiteral("\\n")) + QLatin1Char('"'),
        QStringLiteral("face=") + face,
        QStringLiteral("size=") + QString::number(f.pointSizeF()),
        QStringLiteral("bold=") + QString::number(f.bold() ? 1 : 0),
        QStringLiteral("back=") + colour_text(ui::back_colour(w)),
        QStringLiteral("fore=") + colour_text(ui::fore_colour(w)),
    };
    // Other controls leave these three fields out, and their lines go from fore= straight to
    // transparent=.
    if (label) {
        parts << QStringLiteral("align=") + align_text(label->alignment())
              << QStringLiteral("wrap=") + QString::number(label->wordWrap() ? 1 : 0)
              << QStringLiteral("stretch=") + QString::number(label->hasScaledContents() ? 1 : 0);
    }
    parts << QStringLiteral("transparent=") + QString::number(w->property("transparent").toBool() ? 1 : 0)
          << QStringLiteral("fill=") + QString::number(w->autoFillBackground() ? 1 : 0)
          << QStringLiteral("frame=") + QString::number(ui::frame_code(w))
          << QStringLiteral("placement=") + QString::number(w->property("placement").toInt());
    return parts.join(QLatin1Char(' '));
}

}  // namespace

QString dump_controls(const QWidget* form)
{
    QStringList lines;
    for (const QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        lines << control_line(w);
    // The closing newline is there even for a form without controls, whose dump is one empty line.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

::testing::AssertionResult matches_golden(const QString& dump, const QString& path)
{
    QFile file(path);
    // An unset or non-numeric variable reads as 0 and leads to the comparison. Writing succeeds
    // without a look at the old content.
    if (qEnvironmentVariableIntValue("UPDATE_GOLDENS") == 1) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(dump.toUtf8()) < 0)
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no golden file " << path.toStdString()
                                             << " (UPDATE_GOLDENS=1 writes it)";
    const QStringList want = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList got = dump.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want[i] : QStringLiteral("<none>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<none>");
        if (w != g)
            return ::testing::AssertionFailure() << path.toStdString() << " line " << i + 1 << "\n  golden: "
                                                 << w.toStdString() << "\n  built:  " << g.toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace probe
