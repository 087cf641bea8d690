/*
 * Turns a day's receipts and the daily settlement files into the text of a chart script.
 * write_chart_script drives the work: the journal becomes sums per minute, these become the
 * sales-speed lines, the settlement files become the growth series and its lines, and the joined
 * list is encoded and written. Reading is kept apart from line building, so either section can be
 * built from a series already in memory. Minute sums are whole grosze and turn back into zloty
 * only when a value is written. Line order is part of the result, because window, colour and pen
 * lines stand before the drawing they are meant for.
 */
#include "kasa/reports/chart/chart_writers.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "common/text/polish.h"
#include "kasa/reports/chart/chart_interpreter.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// The series has last_minute + 1 entries, so minute 2000 is itself a valid index. It must not drop
// below 1450, the highest minute read_receipt_minutes can produce, or its sums would be written
// outside the vector.
constexpr int last_minute = 2000;

// A value in the number text without its leading blank ("4.55", "0").
QString value_text(double v)
{
    return text::number_text(v).trimmed();
}

// The same text goes into the labels and into the names of the .fis and .roz files, so changing
// the pattern would also stop those files from being found.
QString date_text(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The day's label: its date, three spaces and its weekday name.
QString day_label(const QDate& d)
{
    QString name;
    // Qt counts Monday as 1 and Sunday as 7, while the name is looked up with Sunday as 1. Sunday
    // gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
    text::weekday_name(d.dayOfWeek() % 7 + 1, name);
    return date_text(d) + QStringLiteral("   ") + name;
}

// Rounds before the conversion to a whole number, because a product of doubles can fall just
// short: 4.35 * 100 is 434.99999999999994 and has to count as 435 grosze.
qint64 grosze_of(double zloty)
{
    return text::whole_int64(std::round(zloty * 100));
}

}  // namespace

// Each block opens with its own window line, so it does not depend on the window left by the block
// before it. It does leave its window, colour and pen set for the lines that follow. The caption
// is used by the day block alone and ignored by the others.
QStringList growth_chart_block(GrowthBlock block, const QString& caption)
{
    switch (block) {
    case GrowthBlock::scale:
        return {QStringLiteral("~win=3,1"),        QStringLiteral("~wymiaryosi=0,0"),    QStringLiteral("~pozycja=0,0"),
                QStringLiteral("~kolor=100,100,100"), QStringLiteral("~punktyosi=4"),    QStringLiteral("~skalax"),
                QStringLiteral("~pozycja=0,0"),    QStringLiteral("~kolor=100,100,100"), QStringLiteral("~punktyosi=9"),
                QStringLiteral("~skalay")};
    case GrowthBlock::y_axis:
        return {QStringLiteral("~win=4,1"),          QStringLiteral("~punktyosi=9"),   QStringLiteral("~kolor=255,255,255"),
                QStringLiteral("~bkolor=transparent"), QStringLiteral("~grubosc=10"),  QString::fromUtf8("~tekst=17,2,zł."),
                QStringLiteral("~pozycja=26,-8"),    QStringLiteral("~licz=0,-1"),     QStringLiteral("~liczy= 1000")};
    case GrowthBlock::day:
        return {QStringLiteral("~win=3,1"), QStringLiteral("~kolor=0,0,0"), QStringLiteral("~bkolor=170,210,170"),
                QStringLiteral("~grubosc=13"), QStringLiteral("~tekst=140,2,") + caption};
    case GrowthBlock::x_axis:
        return {QStringLiteral("~win=4,1"),       QStringLiteral("~punktyosi=4"), QStringLiteral("~kolor=255,255,255"),
                QStringLiteral("~bkolor=90,90,90"), QStringLiteral("~grubosc=10"), QStringLiteral("~pozycja=12,-16"),
                QStringLiteral("~dzien=30")};
    }
    // Reached only with a value outside the enumeration; the block then adds no lines.
    return {};
}

// Walks the journal once, receipt by receipt: number, time, item records, then the amount to pay,
// which is added to the receipt's minute. The fields must be read in exactly this order, because
// each read goes on from where the last one stopped. An empty journal gives a series of zeros.
QVector<qint64> read_receipt_minutes(const QByteArray& journal, const ChartSettings& settings)
{
    QVector<qint64> series(last_minute + 1, 0);
    text::FieldChannel ch(journal);
    while (!ch.at_end()) {
        ch.field_reader(QStringLiteral("~"), 10, QStringLiteral("="));  // the receipt number
        ch.field_reader(QStringLiteral("="), 10, QStringLiteral(" "));  // its time, hh:mm...
        const QString time = ch.field_text;
        // A missing time means that no further receipt follows, for example after the last one, so
        // the sums gathered so far are returned.
        if (time.isEmpty())
            break;
        // Hours are characters 0 and 1, minutes characters 3 and 4: "14:35" gives 14 * 60 + 35 =
        // 875.
        qint64 t = qint64(text::leading_number(time.mid(0, 2))) * 60 + qint64(text::leading_number(time.mid(3, 2)));
        // With the default hours 08:10 (490) moves to 540 and 21:30 (1290) to 1260, so no takings
        // are lost from the chart. The inner max keeps the upper bound from falling below the
        // lower one, which std::clamp does not allow.
        t = std::clamp<qint64>(t, settings.chart_open_minute, std::max(settings.chart_open_minute, settings.chart_close_minute));
        // Whatever the opening and closing minutes are set to, this second limit keeps t a valid
        // index of the series.
        t = std::clamp<qint64>(t, 0, 1450);
        // The item records up to "*end=".
        do {
            // At least one record name is read before the test. The check for the end of the
            // channel stops the loop in a journal that breaks off before its "end" record.
            ch.field_reader(QStringLiteral("*"), 10, QStringLiteral("="));
        } while (ch.field_text != QLatin1String("end") && !ch.at_end());
        ch.field_reader(QStringLiteral("#"), 10, QStringLiteral("#"));  // after "'Do zaplaty"
        // Adds rather than assigns, because several receipts can share a minute, above all the
        // first and the last one of the business day.
        series[t] += grosze_of(ch.field_number);
    }
    return series;
}

// Builds two lists of values over the same minutes: activity holds each minute's own sum, sales
// the sum of the whole block the minute lies in. With the default settings the span is 720
// minutes, which gives 12 hours, hour labels 60 minutes apart and 13 axis points.
QStringList sales_speed_section(const QVector<qint64>& series, const QDate& day, const ChartSettings& settings)
{
    const qint32 open = settings.chart_open_minute;
    const qint32 close = settings.chart_close_minute;
    const qint32 span = close - open;
    // The lower limit of 1 keeps the division for hour_label_step away from zero when the span is
    // shorter than 30 minutes.
    const qint32 hours = std::max<qint32>(qint32(std::lround(span / 60.0)), 1);
    // The labels grow by the inverse of the factor that shrinks the hourly sums: with 0.1 the step
    // is 20 / 0.1 = 200, and an hour of 200 zloty is drawn at 20. Both must use the same factor
    // for the axis to match the sales curve.
    const double label_step = 20 / settings.chart_hour_factor;
    const qint32 hour_label_step = qint32(std::lround(double(span) / hours));
    // Minutes outside the series count as 0. The last block needs this, since it may run on past
    // closing time and, with other settings, past the end of the series.
    const auto minute = [&](qint64 t) { return t >= 0 && t < series.size() ? series[t] : 0; };

    QString activity;
    // The closing minute is included, so the default hours give 721 values. A sum of 455 grosze is
    // written as "4.55," and the last value has its comma too.
    for (qint64 t = open; t <= close; ++t)
        activity += value_text(minute(t) / 100.0 * settings.chart_minute_factor) + QLatin1Char(',');
    QString sales;
    // A block length of 0 would never move the loop below forward, so it is raised to 1.
    const qint32 block = std::max(settings.chart_hour_minutes, 1);
    for (qint64 t = open; t <= close; t += block) {
        qint64 sum = 0;
        for (qint64 k = 0; k < block; ++k)
            sum += minute(t + k);
        // An hour with 12000 grosze gives 12000 / 100 * 0.1 = 12. The value is then repeated for
        // each minute of the block, which draws a flat step and keeps the list on the same minute
        // scale as activity.
        const QString s = value_text(sum / 100.0 * settings.chart_hour_factor) + QLatin1Char(',');
        for (qint64 k = 0; k < block; ++k)
            sales += s;
    }
    // An axis of 12 hours needs 13 points, one at each end.
    const QString n = QString::number(hours + 1);
    // The captions carry the colours of their curves, red for the activity and blue for the sales,
    // so a colour has to be changed in both places. The thin activity curve comes first and the
    // sales curve, with pen 4, after it.
    return {
        QStringLiteral("~keymode=0"),
        QStringLiteral("~win=3,1"),
        QStringLiteral("~tlo=0,0,0"),
        QStringLiteral("~punktyosi=") + n,
        QStringLiteral("~wymiaryosi=0,0"),
        QStringLiteral("~pozycja=0,0"),
        QStringLiteral("~kolor=100,100,100"),
        QStringLiteral("~skalax"),
        QStringLiteral("~kolor=0,100,0"),
        QStringLiteral("~punktyosi=6"),
        QStringLiteral("~skalay"),
        QStringLiteral("~win=4,1"),
        QStringLiteral("~kolor=255,255,255"),
        QStringLiteral("~bkolor=transparent"),
        QStringLiteral("~grubosc=10"),
        QString::fromUtf8("~tekst=20,2,zł."),
        QStringLiteral("~pozycja=29,-8"),
        QStringLiteral("~licz=0,-1"),
        QStringLiteral("~liczy=") + value_text(label_step),
        QStringLiteral("~punktyosi=") + n,
        QStringLiteral("~czas=") + minutes_to_script_time(open),
        QStringLiteral("~czasx=") + minutes_to_script_time(hour_label_step),
        QStringLiteral("~win=3,1"),
        QStringLiteral("~kolor=255,255,255"),
        QStringLiteral("~grubosc=12"),
        QStringLiteral("~tekst=180,2,") + day_label(day),
        QStringLiteral("~kolor=255,0,0"),
        QStringLiteral("~grubosc=10"),
        QString::fromUtf8("~tekst=20,2,Aktywność"),
        QStringLiteral("~kolor=0,0,255"),
        QStringLiteral("~bkolor=transparent"),
        QString::fromUtf8("~tekst=20,22,Sprzedaż"),
        QStringLiteral("~pozycja=0,0"),
        QStringLiteral("~grubosc=1"),
        QStringLiteral("~kolor=255,0,0"),
        QStringLiteral("~punktyosi=") + QString::number(span),
        QStringLiteral("~zakresosi=99"),
        QStringLiteral("~wykres=") + QString::number(span - 1),
        QStringLiteral("~wykresx=") + activity,
        QStringLiteral("~win=3,1"),
        QStringLiteral("~pozycja=0,0"),
        QStringLiteral("~grubosc=4"),
        QStringLiteral("~kolor=0,0,255"),
        QStringLiteral("~punktyosi=") + QString::number(span),
        QStringLiteral("~zakresosi=99"),
        QStringLiteral("~wykres=") + QString::number(span - 1),
        QStringLiteral("~wykresx=") + sales,
    };
}

// Goes from the oldest day to today. A day whose file cannot be opened is left out without a
// placeholder, so values can be shorter than the range and an index in it is not a day number.
GrowthSeries read_growth_series(const ChartSources& src, const ChartSettings& settings)
{
    GrowthSeries g;
    for (qint32 k = 0; k <= settings.growth_chart_days; ++k) {
        const QDate d = src.today.addDays(qint64(k) - settings.growth_chart_days);
        const QString path = io::resolve_path(src.company_name + QLatin1Char('/') + src.till_name
                                              + QStringLiteral("/Rozliczenia/") + src.till_name + QLatin1Char(' ')
                                              + date_text(d) + QStringLiteral(".roz"));
        text::FieldChannel ch;
        if (!ch.open(path))
            continue;
        // Set by the first file that opens and then kept; it stays invalid when there is none,
        // which growth_section tests for.
        if (!g.start.isValid())
            g.start = d;
        ch.field_reader(QStringLiteral("~"), 30, QStringLiteral("="));
        ch.field_reader(QStringLiteral("="), 30, QStringLiteral("#"));
        double takings = 0;
        for (int section = 0; section <= 5; ++section) {
            for (int line = 0; line <= 20; ++line) {
                ch.field_reader(QStringLiteral("*"), 30, QStringLiteral("+"));
                ch.field_reader(QStringLiteral("+"), 30, QStringLiteral("="));
                ch.field_reader(QStringLiteral("="), 30, QStringLiteral("#"));
                if (section == 2 && line == 2)
                    takings = ch.field_number;
            }
        }
        g.values.append(text::whole_int64(std::round(takings)));
    }
    return g;
}

// In mode 1 the curve starts at the first value and then follows the takings by one whole step up,
// one down, or none when equal. With a step of 7000 the values 20000, 50000, 22000 become 20000,
// 27000, 20000. Other modes return the values unchanged.
QVector<qint64> growth_chart_values(QVector<qint64> values, qint32 mode, const ChartSettings& settings)
{
    if (mode != 1 || values.isEmpty())
        return values;
    qint64 v = values.first();
    for (qint64& value : values) {
        if (value > v)
            v += settings.growth_chart_step;
        else if (value < v)
            v -= settings.growth_chart_step;
        // Replaces the day's takings by the smoothed value; v carries over to the next day's
        // comparison.
        value = v;
    }
    return values;
}

QStringList growth_section(const GrowthSeries& series, const QDate& today, qint32 mode, const ChartSettings& settings)
{
    // Comes down to one less than the number of values: 93 files leave 0 missing and n = 92, while
    // 80 files leave 13 missing and n = 79.
    const qint64 missing = qint64(settings.growth_chart_days) + 1 - series.values.size();
    const qint64 n = settings.growth_chart_days - missing;
    QString list;
    for (qint64 v : growth_chart_values(series.values, mode, settings))
        list += QString::number(v) + QLatin1Char(',');
    // Without any file the first day of the chart stands for the start.
    const QDate start = series.start.isValid() ? series.start : today.addDays(-settings.growth_chart_days);

    QStringList lines{QStringLiteral("~keymode=1"), QStringLiteral("~win=3,1"), QStringLiteral("~tlo=255,255,255")};
    lines << growth_chart_block(GrowthBlock::scale) << growth_chart_block(GrowthBlock::y_axis);
    // The y axis block before this ends on window 4, so window 3 has to be chosen again for the
    // curve.
    lines << QStringLiteral("~win=3,1") << QStringLiteral("~kolor=255,0,0") << QStringLiteral("~kolor=255,0,0")
          << QStringLiteral("~zakresosi=800000") << QStringLiteral("~grubosc=3") << QStringLiteral("~pozycja=0,0")
          << QStringLiteral("~wymiaryosi=-2,0") << QStringLiteral("~wykres=") + QString::number(n - 2)
          << QStringLiteral("~punktyosi=") + QString::number(n) << QStringLiteral("~wykresx=") + list;
    lines << growth_chart_block(GrowthBlock::day,
                                QStringLiteral(" Wykres obrotu ") + QString::number(n) + QStringLiteral(" dni sprzedazy "));
    lines << growth_chart_block(GrowthBlock::x_axis);
    // Relies on the x axis block just before it, whose window 4, colours and pen also serve for
    // these two dates.
    lines << QStringLiteral("~pozycja=35,220") << QStringLiteral("~tekstxy=") + date_text(start)
          << QStringLiteral("~pozycja=500,220") << QStringLiteral("~tekstxy=") + date_text(today);
    return lines;
}

QStringList write_growth_chart_script(const ChartSources& sources, const ChartSettings& settings)
{
    return growth_section(read_growth_series(sources, settings), sources.today, sources.growth_chart_mode, settings);
}

// The last line gets its line end too. Texts stay Unicode up to this point and are encoded only
// here.
QByteArray script_bytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += text::to_cp1250(l) + text::crlf;
    return out;
}

// The offset moves only the sales-speed day, with 1 meaning yesterday; the growth section always
// ends today. The title and the series are stored in state before the file is written, so they are
// new even when false is returned.
bool write_chart_script(ChartState& state, const ChartSources& sources, const ChartSettings& settings,
                        const QString& path)
{
    const QDate day = sources.today.addDays(-qint64(sources.chart_day_offset));
    state.window_title = QStringLiteral("   ") + sources.company_name;
    // A day without a journal has no receipts.
    const QByteArray journal =
        io::read_file(io::resolve_path(sources.orders_folder_path + date_text(day) + QStringLiteral(".fis")));
    state.chart_series = read_receipt_minutes(journal, settings);
    QStringList lines = sales_speed_section(state.chart_series, day, settings);
    lines << write_growth_chart_script(sources, settings) << QStringLiteral("~end");
    return io::write_file(io::resolve_path(path), script_bytes(lines));
}

}  // namespace chart
