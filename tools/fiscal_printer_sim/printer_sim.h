// A fiscal printer on a pseudo-terminal, for tests and the demo. It opens a pty
// pair, keeps the slave side as the device the till opens, and answers on the
// master side in a thread of its own: the DLE and ENQ status bytes, the ESC-P
// requests with their checksummed replies and the STX requests with CRC-16
// replies. It keeps what a till can observe (totals per VAT letter, the cash,
// the VAT rates, its clock, the stored day records with the read cursor, the
// receipts with their lines) and can be told to misbehave. What a printer puts on
// paper (each receipt, each drawer opening, each report) it hands, as text, to
// its paper (see set_paper).
#pragma once
#include "tools/sim_pty/pty_pair.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace sim {

struct ReceiptLine {
    QString name;
    double quantity = 0;
    QString vat;
    qint64 price = 0;     // grosze
    qint64 value = 0;     // grosze
    qint64 discount = 0;  // grosze, for the whole line
};

struct Receipt {
    QList<ReceiptLine> lines;
    QString initials;
    qint64 paid = 0;           // grosze
    qint64 declared_total = 0; // the total the till sent, grosze
    qint64 total = 0;          // the total booked, discount taken off, grosze
    int discount_percent = 0;
};

// A stored record of the printer: kind 10 a day's sales (written by the daily report).
struct DayRecord {
    int kind = 10;
    QDateTime when;
    std::array<qint64, 7> letters{};  // grosze per VAT letter A..G
    int count = 0;                    // receipts
};

struct PrinterState {
    std::array<qint64, 7> letter_totals{};  // today's totals per VAT letter, grosze
    std::array<qint32, 7> rates{{2300, 800, 500, 0, 0, 0, 0}};
    qint64 cash = 0;  // grosze
    int receipt_count = 0;
    QList<DayRecord> records;  // in time order
    int cursor = 0;            // next record "readrekord" gives
    QList<Receipt> receipts;   // closed receipts
    bool receipt_open = false;
    Receipt open_receipt;
    int drawer_openings = 0;
    int daily_reports = 0;
    int shift_reports = 0;
    int error_mode = -1;      // 0 after "0#e", 1 after "1#e"
    int clock_settings = 0;
    QList<qint64> cash_movements;  // + cash-in, - cash-out, grosze
    QList<QByteArray> frames;      // every request frame as received, framing included
    QByteArray control_bytes;      // DLE, ENQ and CAN bytes received
    int refused = 0;               // requests refused (bad checksum, bad line ...)
    bool last_accepted = true;     // what ENQ reports
    // Bytes the printer has sent back: replies and status bytes.
    qint64 reply_bytes = 0;
};

enum class Fault {
    none,
    silent,          // answers nothing, not even status bytes
    garbage,         // replies are replaced by noise of the same length
    wrong_checksum,  // replies carry a wrong checksum or CRC
    cut_frame,       // replies stop in the middle of the frame
    oversized,       // replies carry 400 bytes of text before their checksum
    noise_first,     // a few noise bytes go before every reply frame
};

class FiscalPrinterSim {
public:
    FiscalPrinterSim();
    ~FiscalPrinterSim();
    FiscalPrinterSim(const FiscalPrinterSim&) = delete;
    FiscalPrinterSim& operator=(const FiscalPrinterSim&) = delete;

    // Opens the pty pair and starts answering as a fresh printer (empty store, no
    // faults, the computer's time); false when no pty could be made.
    bool start();
    // Stops the thread and closes the pty.
    void stop();
    // The device the till opens: a link of its own to the /dev/pts device.
    QString device_path() const;
    // The device goes away: the pty is closed, later writes of the till fail.
    void hang_up();
    // The same printer (its state kept) comes back on a new pty.
    bool reopen();

    // Where the paper goes: each printout (a receipt, a drawer opening, a report)
    // as lines of text, handed over from the printer's thread once it is done.
    void set_paper(std::function<void(const QString& printout)> paper);

    void set_fault(Fault fault);
    // Whether DLE reports the printer ready (bit 4 of the status byte).
    void set_ready(bool ready);
    // Paces both directions at the line's rate, 10 bits a byte at 9600 baud: a
    // byte from the till is taken when its last bit would have arrived, and a
    // byte to the till is handed over when its last bit would have left.
    void set_paced(bool paced);
    // The next STX reply is an error reply with this code (0: none).
    void set_stx_error(int code);
    // The next STX status queries ("!sdev") answer these device states ("ds"),
    // one each, before the printer answers by its readiness again (0 ready, 4 not).
    void queue_device_states(const QList<QByteArray>& states);
    // The next `count` receipt frames ("$h", "$l", "$e") are refused; ENQ then
    // reports it.
    void refuse_next(int count);
    // From the `count`-th request frame on, the printer takes frames but neither
    // acts on them nor answers anything (status bytes included): a printer lost
    // the moment that frame arrived, so a test can hang it up after it without
    // racing its reply (0: never).
    void go_quiet_from_frame(int count);

    QDateTime clock() const;
    void set_clock(const QDateTime& moment);
    void set_cash(qint64 grosze);
    void set_letter_totals(const std::array<qint64, 7>& grosze);
    void add_record(const DayRecord& record);

    // The printer's memory kept in a file, as a real printer keeps it switched
    // off: the day (totals per VAT letter, the receipts and their count, the
    // cash), the stored day records, the VAT rates, the reports made and its
    // clock. What the file holds is taken now (a missing file: the printer as it
    // is), and from now on each change is saved there whole. False, the printer
    // unchanged, when the file cannot be read or holds no such memory.
    bool keep_memory_in(const QString& path);

    PrinterState state() const;
    // Waits until the predicate holds for the state (true) or the time is up. The
    // time is long: a wait that holds ends at once, and a loaded machine can keep
    // the till or this thread from their turn for seconds.
    static constexpr int wait_ms = 30000;
    bool wait_for(const std::function<bool(const PrinterState&)>& predicate, int timeout_ms = wait_ms) const;
    // Waits until this many request frames in all have been received.
    bool wait_for_frames(int count, int timeout_ms = wait_ms) const;

private:
    // Whether the printer has gone quiet (see go_quiet_from_frame); under mutex_.
    bool quiet() const;
    bool open_pty();
    void run();
    void take_byte(quint8 b);
    void handle_escp(const QByteArray& frame);
    void handle_stx(const QByteArray& frame);
    // Runs an ESC-P command body; returns the reply content (empty: no reply).
    QByteArray run_escp_command(const QByteArray& body);
    void add_receipt_line(const QByteArray& data, bool discounted);
    QByteArray status_reply(const QList<QByteArray>& params);
    QByteArray run_stx_command(const QByteArray& body, bool& escp_reply);
    void send_reply(const QByteArray& bytes, int checksum_at, int checksum_len);
    void send_escp_reply(const QByteArray& content);
    void send_stx_reply(const QByteArray& body);
    void send_raw(const QByteArray& bytes);
    void close_receipt(qint64 declared_total, qint64 paid, int percent, const QString& initials);
    // Queues a printout for the paper (under mutex_); handed over by hand_paper.
    void print(const QString& printout);
    // Hands the printouts queued so far to the paper (not under mutex_).
    void hand_paper();
    QByteArray record_reply(const QByteArray& kind, const QDateTime& when, const std::array<qint64, 7>& letters,
                            int count) const;
    QDateTime now_locked() const;
    // The kept memory as the file holds it (under mutex_).
    QByteArray memory_bytes() const;
    // The memory to save after a change (under mutex_): empty when nothing is
    // kept or nothing changed since the last save.
    QByteArray memory_to_save();
    // Writes the memory whole (not under mutex_).
    void save_memory(const QByteArray& bytes) const;
    // Whether fd of that generation is still this printer's open device.
    bool still_open(int fd, quint64 generation) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    PrinterState state_;
    Fault fault_ = Fault::none;
    bool ready_ = true;
    bool paced_ = false;
    int stx_error_ = 0;
    QList<QByteArray> device_states_;
    std::function<void(const QString&)> paper_;
    QStringList printouts_;  // queued for the paper
    int refuse_next_ = 0;
    int quiet_from_frame_ = 0;
    qint64 clock_offset_ms_ = 0;
    QString memory_path_;     // where the memory is kept (none: nowhere)
    QByteArray saved_memory_;  // what was saved there last

    PtyPair pty_;
    // Counts the pty pairs opened: a descriptor number taken before a hang-up
    // may name another device (of another printer) afterwards.
    quint64 generation_ = 0;
    std::thread thread_;
    bool stopping_ = false;

    // One direction of the paced line: it is busy from `start` for `bytes` byte
    // times; a byte queued while it is idle starts a new busy period.
    struct LineSchedule {
        std::chrono::steady_clock::time_point start{};
        qint64 bytes = 0;
        // The moment the last bit of the next byte has crossed the line, the
        // byte being queued at `now`.
        std::chrono::steady_clock::time_point queue_byte(std::chrono::steady_clock::time_point now);
    };
    LineSchedule to_printer_;    // the till's bytes (thread only)
    LineSchedule to_till_;       // the printer's bytes (thread only)

    // Receiver state of the thread.
    enum class In { idle, esc, escp, escp_esc, stx } in_ = In::idle;
    QByteArray frame_;
};

// Amount text of the printer's replies: złoty with two decimals ("12.40").
QByteArray amount_text(qint64 grosze);

// What the printer puts on paper, 40 characters wide: a receipt (header with the
// date and time, its lines with their discounts, the receipt's discount, the
// total, the payment and the change, the cashier), a drawer opening, the daily
// and the shift report.
QString paper_receipt(const Receipt& receipt, int number, const QDateTime& when);
QString paper_drawer(const QDateTime& when);
QString paper_daily_report(const DayRecord& record);
QString paper_shift_report(qint64 cash, const QDateTime& when);

}  // namespace sim
