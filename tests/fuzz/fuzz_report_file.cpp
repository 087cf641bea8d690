// raport.txt as the server hands it: the blocks of the day, and the file
// rebuilt with this till's block, which must read back with that block in it;
// a report text that could end or make up a block reads back whole, and a
// second send keeps every block of the first.
#include "kasa/reports/report_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString today = QStringLiteral("05.03.2024");
    const auto blocks = reports::read_report_file(in, today);
    fuzz::check(int(blocks.size()) <= reports::report_file_block_limit);
    for (const auto& b : blocks)
        fuzz::check(!b.till.isEmpty());
    const QByteArray out = reports::merge_report_file(in, today, QStringLiteral("Bar"), QStringLiteral("Raport\r\n"));
    const auto again = reports::read_report_file(out, today);
    bool own = false;
    for (const auto& b : again)
        own = own || (b.till == QStringLiteral("Bar") && b.text.startsWith("Raport\r\n"));
    fuzz::check(own || int(again.size()) >= reports::report_file_block_limit);
    // The input as this till's report text: whatever it holds stays one block.
    const QString body = QString::fromLatin1(in);
    const QByteArray with_body = reports::merge_report_file({}, today, QStringLiteral("Bar"), body);
    fuzz::check(reports::read_report_file(with_body, today).size() == 1);
    fuzz::check(reports::report_file_holds(reports::merge_report_file(out, today, QStringLiteral("Bar"),
                                                                      QStringLiteral("Raport\r\n")),
                                           out, today));
    return 0;
}
