// The cash-up's settlement day file (.roz) read into the count table and
// written back, the last settlement of an earlier day, the takings report the
// office prints of a day file, and the list files wydatki.roz and
// rozliczajacy.roz. What is written of what was read reads back the same.
#include "kasa/reports/settlement_files.h"
#include "kasa/reports/takings_report.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A page that takes the report's drawing and keeps none of it.
class BlankPage final : public fiscal::PageCanvas {
public:
    fiscal::PageOutput output() const override { return fiscal::PageOutput::printer; }
    void page_text(int, int, const QString&, int, bool) override {}
    void page_line(int, int, int, int, int) override {}
    void page_box(int, int, int, int, int) override {}
    void next_page() override {}
    QSizeF text_size(const QString& text, int size, bool) const override { return QSizeF(double(text.size()) * size, 2.0 * size); }
};

bool same_sections(const cashup::CountTable& a, const cashup::CountTable& b)
{
    for (int s = 0; s <= cashup::stays_in_till; ++s)
        for (int n = 0; n <= cashup::last_line; ++n)
            for (int f = 0; f <= cashup::amount_field; ++f)
                if (a.field_text(s, n, f) != b.field_text(s, n, f))
                    return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    cashup::CountTable t;
    cashup::read_settlement_file(in, t);
    // A field of a damaged file may hold the record's marks or a line end, which
    // the file cannot carry: the cash-up's own entries never do (clean_entry).
    bool plain = true;
    for (int s = 0; s <= cashup::stays_in_till; ++s)
        for (int n = 0; n <= cashup::last_line; ++n)
            for (int f = 0; f <= cashup::amount_field; ++f)
                for (const QChar mark : {u'~', u'*', u'+', u'=', u'#', u'\r', u'\n'})
                    plain = plain && !t.field_text(s, n, f).contains(mark);
    const QByteArray written = cashup::settlement_file_bytes(t);
    cashup::CountTable back;
    cashup::read_settlement_file(written, back);
    fuzz::check(!plain || same_sections(t, back));
    // The office's report of the day file: the counts it prints are the file's.
    const reports::TakingsInputs takings = reports::day_file_takings(in, QStringLiteral("Kasa1 05.03.2026.roz"), 2);
    for (int n = 0; n < cashup::denomination_lines; ++n)
        fuzz::check(takings.start_amounts[size_t(n)] == cashup::amount(t, cashup::start_count, n)
                    && takings.end_amounts[size_t(n)] == cashup::amount(t, cashup::end_count, n));
    BlankPage page;
    reports::draw_takings_report(page, takings);
    // Read as the last settlement: its section 5 into the table's section 1.
    cashup::read_settlement_file(in, t, 1);
    cashup::read_last_settlement(in);

    const QStringList entries = cashup::read_list_file(in);
    for (const QString& e : entries)
        fuzz::check(!e.isEmpty() && e.size() <= cashup::list_entry_length);
    fuzz::check(cashup::read_list_file(cashup::list_file_bytes(entries)) == entries);
    return 0;
}
