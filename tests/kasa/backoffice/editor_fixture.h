// A small restaurant's catalogue (data/produkty.baz and data/menu.baz: dishes with
// half portions, a weighed salad, a "max" product, sets and extras) in a
// temporary program folder (firm "Bistro", till "Kasa1"), loaded as the till
// loads it, with the notices noted line by line.
#pragma once
#include "kasa/order/order_model.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"

#include <QDir>
#include <QFile>

// The lines of a file that differ from the catalogue's, "before -> after".
inline QStringList changed_lines(const QByteArray& before, const QByteArray& after)
{
    const QStringList a = text::from_cp1250(before).split(QStringLiteral("\r\n"));
    const QStringList b = text::from_cp1250(after).split(QStringLiteral("\r\n"));
    QStringList out;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QString(), y = i < b.size() ? b[i] : QString();
        if (x != y)
            out << x + QStringLiteral(" -> ") + y;
    }
    return out;
}


struct NotedLines final : io::Notices {
    QStringList messages, statuses, output;
    void message(const QString& text) override { messages << text; }
    void status(const QString& text) override { statuses << text; }
    // A close, as the status window shows it last.
    void close_status() override { statuses << QStringLiteral("end"); }
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString& line) override { output << line; }
};

class EditorTill : public AccountsTill {
protected:
    NotedLines said;

    void SetUp() override
    {
        AccountsTill::SetUp();
        kasa::Till& t = till();
        t.startup.company_name = QStringLiteral("Bistro");
        t.startup.till_name = QStringLiteral("Kasa1");
        t.backoffice.product_list_text_path = folders.desktop() + QStringLiteral("/produkty.txt");
        QDir().mkpath(program(QStringLiteral("Bistro/Kasa1/potrawy")));
        for (const char* name : {"produkty.baz", "menu.baz"})
            QFile::copy(QStringLiteral(CATALOGUE_DATA "/") + QLatin1String(name), till_file(QLatin1String(name)));
        reload();
        io::set_notices(&said);
    }

    QString till_file(const QString& name) const { return program(QStringLiteral("Bistro/Kasa1/") + name); }
    QByteArray catalogue_bytes(const char* name) const
    {
        return probe::read_bytes(QStringLiteral(CATALOGUE_DATA "/") + QLatin1String(name));
    }
    // The till's tables read afresh from its files.
    void reload()
    {
        kasa::Till& t = till();
        t.catalogue = order::Catalogue();
        order::load_tables(t);
    }
    const order::Product& product(int k) { return till().catalogue.product(k); }
};

// Texts in test failures as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
