#include "tools/fiscal_printer_sim/printer_sim.h"

#include "tools/sim_pty/pty_link.h"
#include "tools/sim_pty/pty_pair.h"

#include "common/text/codec.h"
#include "tools/fiscal_printer_sim/sim_framing.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr char dle = 16;
constexpr char enq = 5;
constexpr char can = 24;

qint64 grosze_of(const QByteArray& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::llround(v * 100) : 0;
}

int vat_index(const QString& letter)
{
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('G'))
        return -1;
    return letter[0].unicode() - 'A';
}

// The body of a request: its parameters before the command, the two-character
// command ("$l", "#s" ...) and the data after it.
struct Command {
    QList<QByteArray> params;
    QByteArray name;
    QByteArray data;
};

Command split_command(const QByteArray& body)
{
    Command c;
    for (int i = 0; i + 1 < body.size(); ++i) {
        if ((body[i] == '$' || body[i] == '#') && std::isalpha(static_cast<unsigned char>(body[i + 1]))) {
            const QByteArray head = body.left(i);
            if (!head.isEmpty())
                c.params = head.split(';');
            c.name = body.mid(i, 2);
            c.data = body.mid(i + 2);
            return c;
        }
    }
    return c;
}

QByteArray two(int v)
{
    return QByteArray::number(v).rightJustified(2, '0');
}

// Line time of n bytes at 9600 baud, 10 bits a byte, counted exactly from the
// start of a busy period so that rounding does not add up.
std::chrono::nanoseconds line_time(qint64 bytes)
{
    return std::chrono::nanoseconds(bytes * 10 * 1'000'000'000LL / 9600);
}

// Sleeps until an absolute moment of the steady clock (CLOCK_MONOTONIC), so that
// a late wake-up is not carried into the next moment.
void sleep_until(std::chrono::steady_clock::time_point when)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    timespec t{};
    t.tv_sec = time_t(ns / 1'000'000'000);
    t.tv_nsec = long(ns % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

// Bytes after which the printer may act: the end of a frame, a status request.
bool may_end_something(char c)
{
    return c == etx_byte || c == '\\' || c == dle || c == enq || c == can;
}

}  // namespace

QByteArray amount_text(qint64 grosze)
{
    const qint64 a = grosze < 0 ? -grosze : grosze;
    return (grosze < 0 ? "-" : "") + QByteArray::number(a / 100) + '.' + two(int(a % 100));
}

namespace {

constexpr int paper_width = 40;

QString rule(QChar c)
{
    return QString(paper_width, c) + QLatin1Char('\n');
}

QString centred(const QString& text)
{
    return QString((paper_width - int(text.size())) / 2, QLatin1Char(' ')) + text + QLatin1Char('\n');
}

// A text on the left and an amount on the right, its VAT letter (if any) after it
// in the last column.
QString row(const QString& left, qint64 grosze, const QString& letter = QString())
{
    const QString amount = QString::fromLatin1(amount_text(grosze));
    const int gap = qMax(1, paper_width - 2 - int(left.size()) - int(amount.size()));
    QString line = left + QString(gap, QLatin1Char(' ')) + amount;
    if (!letter.isEmpty())
        line += QLatin1Char(' ') + letter;
    return line + QLatin1Char('\n');
}

// A text on the left and one on the right that ends where the amounts end (or
// at the edge of the paper).
QString two_sides(const QString& left, const QString& right, int width = paper_width - 2)
{
    const int gap = qMax(1, width - int(left.size()) - int(right.size()));
    return left + QString(gap, QLatin1Char(' ')) + right + QLatin1Char('\n');
}

QString date_time(const QDateTime& when)
{
    return when.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

}  // namespace

QString paper_receipt(const Receipt& r, int number, const QDateTime& when)
{
    QString p = rule(QLatin1Char('='));
    p += centred(QStringLiteral("POSNET SYMULATOR"));
    p += date_time(when) + QLatin1Char('\n');
    p += centred(QStringLiteral("PARAGON FISKALNY"));
    p += rule(QLatin1Char('-'));
    qint64 sum = 0;
    for (const ReceiptLine& l : r.lines) {
        p += l.name + QLatin1Char('\n');
        p += row(QStringLiteral("  ") + QString::number(l.quantity, 'g', 6) + QStringLiteral(" x ")
                     + QString::fromLatin1(amount_text(l.price)),
                 l.value, l.vat);
        if (l.discount != 0)
            p += row(QStringLiteral("  rabat"), -l.discount, l.vat);
        sum += l.value - l.discount;
    }
    p += rule(QLatin1Char('-'));
    if (r.discount_percent > 0) {
        p += row(QStringLiteral("Suma"), sum);
        p += row(QStringLiteral("Rabat ") + QString::number(r.discount_percent) + QStringLiteral(" %"), r.total - sum);
    }
    p += row(QStringLiteral("SUMA PLN"), r.total);
    p += row(QStringLiteral("Gotówka"), r.paid);
    p += row(QStringLiteral("Reszta"), r.paid - r.total);
    p += two_sides(QStringLiteral("Kasjer ") + r.initials, QStringLiteral("nr ") + QString::number(number));
    p += rule(QLatin1Char('='));
    return p;
}

QString paper_drawer(const QDateTime& when)
{
    return two_sides(QStringLiteral("*** szuflada otwarta"), when.toString(QStringLiteral("hh:mm")) + QStringLiteral(" ***"),
                     paper_width);
}

QString paper_daily_report(const DayRecord& d)
{
    QString p = rule(QLatin1Char('='));
    p += centred(QStringLiteral("RAPORT DOBOWY"));
    p += date_time(d.when) + QLatin1Char('\n');
    p += rule(QLatin1Char('-'));
    qint64 sum = 0;
    for (int i = 0; i < int(d.letters.size()); ++i) {
        sum += d.letters[size_t(i)];
        if (d.letters[size_t(i)] != 0)
            p += row(QStringLiteral("Sprzedaż ") + QChar(u'A' + i), d.letters[size_t(i)]);
    }
    p += row(QStringLiteral("RAZEM"), sum);
    p += two_sides(QStringLiteral("Paragony"), QString::number(d.count));
    p += rule(QLatin1Char('='));
    return p;
}

QString paper_shift_report(qint64 cash, const QDateTime& when)
{
    QString p = rule(QLatin1Char('='));
    p += centred(QStringLiteral("RAPORT ZMIANOWY"));
    p += date_time(when) + QLatin1Char('\n');
    p += row(QStringLiteral("Gotówka w kasie"), cash);
    p += rule(QLatin1Char('='));
    return p;
}

FiscalPrinterSim::FiscalPrinterSim() = default;

FiscalPrinterSim::~FiscalPrinterSim()
{
    stop();
}

bool FiscalPrinterSim::start()
{
    {
        // A fresh printer: empty store, no faults, the computer's time.
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = PrinterState();
        fault_ = Fault::none;
        ready_ = true;
        stx_error_ = 0;
        refuse_next_ = 0;
        quiet_from_frame_ = 0;
        clock_offset_ms_ = 0;
    }
    if (!open_pty())
        return false;
    stopping_ = false;
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    return true;
}

bool FiscalPrinterSim::reopen()
{
    hang_up();
    return open_pty();
}

bool FiscalPrinterSim::open_pty()
{
    const PtyPair pty = open_pty_pair("printer");
    if (!pty.is_open())
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    pty_ = pty;
    ++generation_;
    in_ = In::idle;
    frame_.clear();
    return true;
}

void FiscalPrinterSim::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (thread_.joinable())
        thread_.join();
    hang_up();
}

void FiscalPrinterSim::hang_up()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!pty_.is_open())
            return;
        close_pty_pair(pty_);
    }
    // The kernel hangs the line up a moment after the close; wait until the
    // device is gone, so that the till's next write surely fails.
    const QByteArray path = device_path().toLocal8Bit();
    for (int n = 0; n < 500; ++n) {
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            break;
        const bool hung_up = ::write(fd, "", 0) < 0;
        ::close(fd);
        if (hung_up)
            break;
        usleep(2000);
    }
    unlink_device(QString::fromLocal8Bit(path));
}

QString FiscalPrinterSim::device_path() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pty_.device;
}

void FiscalPrinterSim::set_paper(std::function<void(const QString&)> paper)
{
    std::lock_guard<std::mutex> lock(mutex_);
    paper_ = std::move(paper);
}

void FiscalPrinterSim::print(const QString& printout)
{
    if (paper_)
        printouts_ << printout;
}

void FiscalPrinterSim::hand_paper()
{
    QStringList printouts;
    std::function<void(const QString&)> paper;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        printouts.swap(printouts_);
        paper = paper_;
    }
    for (const QString& p : printouts)
        paper(p);
}

void FiscalPrinterSim::set_fault(Fault fault)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
}

void FiscalPrinterSim::set_ready(bool ready)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ready_ = ready;
}

void FiscalPrinterSim::set_paced(bool paced)
{
    std::lock_guard<std::mutex> lock(mutex_);
    paced_ = paced;
}

void FiscalPrinterSim::set_stx_error(int code)
{
    std::lock_guard<std::mutex> lock(mutex_);
    stx_error_ = code;
}

void FiscalPrinterSim::queue_device_states(const QList<QByteArray>& states)
{
    std::lock_guard<std::mutex> lock(mutex_);
    device_states_ = states;
}

void FiscalPrinterSim::go_quiet_from_frame(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    quiet_from_frame_ = count;
}

bool FiscalPrinterSim::quiet() const
{
    return quiet_from_frame_ > 0 && state_.frames.size() >= quiet_from_frame_;
}

void FiscalPrinterSim::refuse_next(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    refuse_next_ = count;
}

QDateTime FiscalPrinterSim::now_locked() const
{
    return QDateTime::currentDateTime().addMSecs(clock_offset_ms_);
}

QDateTime FiscalPrinterSim::clock() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return now_locked();
}

void FiscalPrinterSim::set_clock(const QDateTime& moment)
{
    std::lock_guard<std::mutex> lock(mutex_);
    clock_offset_ms_ = QDateTime::currentDateTime().msecsTo(moment);
}

void FiscalPrinterSim::set_cash(qint64 grosze)
{
    std::lock_guard<std::mutex> lock(mutex_);
    state_.cash = grosze;
}

void FiscalPrinterSim::set_letter_totals(const std::array<qint64, 7>& grosze)
{
    std::lock_guard<std::mutex> lock(mutex_);
    state_.letter_totals = grosze;
}

void FiscalPrinterSim::add_record(const DayRecord& record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    int i = 0;
    while (i < state_.records.size() && state_.records[i].when <= record.when)
        ++i;
    state_.records.insert(i, record);
}

PrinterState FiscalPrinterSim::state() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

bool FiscalPrinterSim::wait_for(const std::function<bool(const PrinterState&)>& predicate, int timeout_ms) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return predicate(state_); });
}

bool FiscalPrinterSim::wait_for_frames(int count, int timeout_ms) const
{
    return wait_for([count](const PrinterState& s) { return s.frames.size() >= count; }, timeout_ms);
}

std::chrono::steady_clock::time_point FiscalPrinterSim::LineSchedule::queue_byte(
    std::chrono::steady_clock::time_point now)
{
    if (bytes == 0 || now >= start + line_time(bytes)) {
        // The line had gone idle: this byte starts a new busy period.
        start = now;
        bytes = 0;
    }
    ++bytes;
    return start + line_time(bytes);
}

void FiscalPrinterSim::run()
{
    // The paced line sleeps until absolute moments; keep the kernel from
    // waking this thread late on purpose (the default slack is 50 us).
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    for (;;) {
        int fd;
        quint64 generation;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                return;
            fd = pty_.master;
            generation = generation_;
        }
        if (fd < 0) {
            usleep(10000);
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, 20);
        if (r <= 0 || !(p.revents & POLLIN)) {
            if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
                usleep(10000);
            continue;
        }
        // A hang-up during the poll may have given the number to another device.
        if (!still_open(fd, generation))
            continue;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            usleep(10000);
            continue;
        }
        bool paced;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            paced = paced_;
        }
        // The bytes were queued on the line by the time they were read; each is
        // taken when its last bit would have arrived. Only before a byte that
        // may end a frame (and at the end of the burst) does the thread wait,
        // until that byte's absolute arrival, so no sleep's lateness adds up.
        const auto read_at = std::chrono::steady_clock::now();
        for (ssize_t i = 0; i < n; ++i) {
            if (paced) {
                const auto arrival = to_printer_.queue_byte(read_at);
                if (i == n - 1 || may_end_something(buf[i]))
                    sleep_until(arrival);
            }
            take_byte(quint8(buf[i]));
        }
    }
}

void FiscalPrinterSim::take_byte(quint8 b)
{
    const char c = char(b);
    // The status bytes are answered at any moment, amid a frame too (a till
    // stopped halfway through a frame leaves the printer in it).
    if (c == dle || c == enq || c == can) {
        std::unique_lock<std::mutex> lock(mutex_);
        // CAN clears the printer's input; an open receipt stays open.
        state_.control_bytes += c;
        const Fault fault = fault_;
        const bool ready = ready_;
        const bool accepted = state_.last_accepted;
        const bool gone_quiet = quiet();
        changed_.notify_all();
        lock.unlock();
        if (c == can || gone_quiet || fault == Fault::silent || fault == Fault::cut_frame)
            return;
        char status = c == dle ? char(0x70 | (ready ? 4 : 0)) : char(0x60 | (accepted ? 4 : 0));
        if (fault == Fault::garbage)
            status = 'x';
        send_raw(QByteArray(1, status));
        return;
    }
    switch (in_) {
    case In::idle:
        if (c == esc_byte) {
            in_ = In::esc;
        } else if (c == stx_byte) {
            in_ = In::stx;
            frame_ = QByteArray(1, c);
        }
        return;
    case In::esc:
        if (c == 'P') {
            in_ = In::escp;
            frame_ = QByteArray() + esc_byte + 'P';
        } else {
            in_ = c == esc_byte ? In::esc : In::idle;
        }
        return;
    case In::escp:
        frame_ += c;
        if (c == esc_byte)
            in_ = In::escp_esc;
        return;
    case In::escp_esc:
        frame_ += c;
        if (c == '\\') {
            in_ = In::idle;
            handle_escp(frame_);
        } else if (c == 'P') {
            // "ESC P" begins a frame: the one cut off before it is dropped.
            in_ = In::escp;
            frame_ = QByteArray() + esc_byte + 'P';
        } else {
            in_ = c == esc_byte ? In::escp_esc : In::escp;
        }
        return;
    case In::stx:
        if (c == stx_byte) {
            // STX begins a frame: the one cut off before it is dropped.
            frame_ = QByteArray(1, c);
            return;
        }
        frame_ += c;
        if (c == etx_byte) {
            in_ = In::idle;
            handle_stx(frame_);
        }
        return;
    }
}

void FiscalPrinterSim::handle_escp(const QByteArray& frame)
{
    const std::optional<QByteArray> body = escp_body(frame);
    std::unique_lock<std::mutex> lock(mutex_);
    state_.frames.append(frame);
    QByteArray reply;
    if (quiet()) {
        // Lost the moment this frame arrived.
    } else if (body) {
        reply = run_escp_command(*body);
    } else {
        ++state_.refused;
        state_.last_accepted = false;
    }
    changed_.notify_all();
    lock.unlock();
    hand_paper();
    if (!reply.isEmpty())
        send_escp_reply(reply);
}

void FiscalPrinterSim::handle_stx(const QByteArray& frame)
{
    const std::optional<QByteArray> body = stx_body(frame);
    std::unique_lock<std::mutex> lock(mutex_);
    state_.frames.append(frame);
    QByteArray reply;
    bool escp_reply = false;
    if (quiet()) {
        // Lost the moment this frame arrived.
    } else if (body) {
        reply = run_stx_command(*body, escp_reply);
    } else {
        ++state_.refused;
        state_.last_accepted = false;
    }
    changed_.notify_all();
    lock.unlock();
    hand_paper();
    if (reply.isEmpty())
        return;
    if (escp_reply)
        send_escp_reply(reply);
    else
        send_stx_reply(reply);
}

void FiscalPrinterSim::close_receipt(qint64 declared_total, qint64 paid, int percent, const QString& initials)
{
    Receipt& r = state_.open_receipt;
    qint64 sum = 0;
    for (const ReceiptLine& l : r.lines)
        sum += l.value - l.discount;
    if (!state_.receipt_open || sum != declared_total || percent < 0 || percent > 100) {
        ++state_.refused;
        state_.last_accepted = false;
        return;
    }
    qint64 booked = 0;
    for (const ReceiptLine& l : r.lines) {
        const qint64 part = std::llround(double(l.value - l.discount) * (100 - percent) / 100.0);
        state_.letter_totals[size_t(vat_index(l.vat))] += part;
        booked += part;
    }
    r.declared_total = declared_total;
    r.total = booked;
    r.paid = paid;
    r.discount_percent = percent;
    r.initials = initials;
    state_.cash += booked;
    ++state_.receipt_count;
    state_.receipts.append(r);
    print(paper_receipt(r, int(state_.receipts.size()), now_locked()));
    state_.receipt_open = false;
    state_.open_receipt = Receipt();
}

QByteArray FiscalPrinterSim::record_reply(const QByteArray& kind, const QDateTime& when,
                                          const std::array<qint64, 7>& letters, int count) const
{
    qint64 sum = 0;
    for (qint64 v : letters)
        sum += v;
    QByteArray r = kind + "#X" + two(when.date().year() % 100) + ';' + QByteArray::number(when.date().month()) + ';'
        + QByteArray::number(when.date().day()) + ';' + QByteArray::number(when.time().hour()) + ';'
        + QByteArray::number(when.time().minute()) + ";0;" + QByteArray::number(count) + ";0;0;" + amount_text(sum)
        + '/';
    for (qint64 v : letters)
        r += amount_text(v) + '/';
    return r;
}

QByteArray FiscalPrinterSim::run_escp_command(const QByteArray& body)
{
    const Command c = split_command(body);
    auto param = [&](int i) { return i < c.params.size() ? c.params[i].trimmed().toInt() : 0; };
    state_.last_accepted = true;
    if (refuse_next_ > 0 && (c.name == "$h" || c.name == "$l" || c.name == "$e")) {
        --refuse_next_;
        ++state_.refused;
        state_.last_accepted = false;
        return {};
    }
    if (c.name == "$h") {
        state_.receipt_open = true;
        state_.open_receipt = Receipt();
    } else if (c.name == "$l") {
        // name CR quantity " szt" CR letter "/" price "/" value "/" [discount "/"]
        const QList<QByteArray> parts = c.data.split('\r');
        ReceiptLine l;
        bool ok = state_.receipt_open && parts.size() == 3;
        if (ok) {
            l.name = text::from_cp1250(parts[0]);
            QByteArray q = parts[1];
            q.replace(" szt", "");
            if (q.endsWith('.'))
                q.chop(1);
            l.quantity = q.trimmed().toDouble();
            const QList<QByteArray> f = parts[2].split('/');
            ok = f.size() >= 4;
            if (ok) {
                l.vat = QString::fromLatin1(f[0]);
                l.price = grosze_of(f[1]);
                l.value = grosze_of(f[2]);
                const bool discounted = c.params.size() >= 3;
                l.discount = discounted && f.size() >= 5 ? grosze_of(f[3]) : 0;
                ok = vat_index(l.vat) >= 0 && l.value == std::llround(double(l.price) * l.quantity)
                    && (!discounted || f.size() >= 5);
            }
        }
        if (ok) {
            state_.open_receipt.lines.append(l);
        } else {
            ++state_.refused;
            state_.last_accepted = false;
        }
    } else if (c.name == "$e") {
        // "1" initials CR paid "/" total "/" [percent "/"]
        const int cr = int(c.data.indexOf('\r'));
        const QString initials = cr > 0 ? text::from_cp1250(c.data.mid(1, cr - 1)) : QString();
        const QList<QByteArray> f = c.data.mid(cr + 1).split('/');
        const bool discounted = c.params.size() >= 6;
        const int percent = discounted && f.size() >= 3 ? f[2].trimmed().toInt() : 0;
        close_receipt(f.size() >= 2 ? grosze_of(f[1]) : -1, grosze_of(f.value(0)), percent, initials);
    } else if (c.name == "$d") {
        ++state_.drawer_openings;
        print(paper_drawer(now_locked()));
    } else if (c.name == "#d" || c.name == "#i") {
        const qint64 amount = grosze_of(c.data.split('/').value(0));
        const qint64 signed_amount = c.name == "#d" ? -amount : amount;
        state_.cash += signed_amount;
        state_.cash_movements.append(signed_amount);
    } else if (c.name == "#k") {
        ++state_.shift_reports;
        print(paper_shift_report(state_.cash, now_locked()));
    } else if (c.name == "#r") {
        DayRecord r;
        r.kind = 10;
        r.when = now_locked();
        r.letters = state_.letter_totals;
        r.count = state_.receipt_count;
        state_.records.append(r);
        state_.letter_totals = {};
        state_.receipt_count = 0;
        ++state_.daily_reports;
        print(paper_daily_report(r));
    } else if (c.name == "$c") {
        const QDateTime set(QDate(2000 + param(0), param(1), param(2)), QTime(param(3), param(4)));
        if (set.isValid()) {
            clock_offset_ms_ = QDateTime::currentDateTime().msecsTo(set);
            ++state_.clock_settings;
        } else {
            ++state_.refused;
            state_.last_accepted = false;
        }
    } else if (c.name == "#e") {
        state_.error_mode = param(0);
    } else if (c.name == "$f") {
        // New receipt header: nothing to keep.
    } else if (c.name == "#s") {
        const int what = param(0);
        const QDateTime now = now_locked();
        if (what == 23) {
            QByteArray r = "2#X0;0;0;0;0;0;" + two(now.date().day()) + ';' + two(now.date().month()) + ';'
                + two(now.date().year() % 100) + '/';
            for (qint32 rate : state_.rates)
                r += amount_text(rate) + '/';
            r += "0/";
            for (qint64 v : state_.letter_totals)
                r += amount_text(v) + '/';
            r += amount_text(state_.cash) + "/POSNET SYMULATOR";
            return r;
        }
        if (what == 25) {
            const QDateTime from(QDate(2000 + param(1), param(2), param(3)), QTime(param(4), param(5)));
            int i = 0;
            while (i < state_.records.size() && state_.records[i].when < from)
                ++i;
            state_.cursor = i;
            return {};
        }
        if (what == 27) {
            if (state_.cursor >= state_.records.size())
                return record_reply("25", now, {}, 0);
            const DayRecord& d = state_.records[state_.cursor++];
            return record_reply(two(d.kind), d.when, d.letters, d.count);
        }
        if (what == 28)
            return record_reply("10", now, state_.letter_totals, state_.receipt_count);
    } else {
        ++state_.refused;
        state_.last_accepted = false;
    }
    return {};
}

QByteArray FiscalPrinterSim::run_stx_command(const QByteArray& body, bool& escp_reply)
{
    const QList<QByteArray> fields = body.split('\t');
    const QByteArray name = fields.value(0);
    auto field = [&](const char* key) {
        for (int i = 1; i < fields.size(); ++i)
            if (fields[i].startsWith(key))
                return fields[i].mid(int(qstrlen(key)));
        return QByteArray();
    };
    if (stx_error_ != 0) {
        const QByteArray reply = name + "\t?" + QByteArray::number(stx_error_) + '\t';
        stx_error_ = 0;
        ++state_.refused;
        state_.last_accepted = false;
        return reply;
    }
    state_.last_accepted = true;
    if (name == "!sdev") {
        const QByteArray ds = device_states_.isEmpty() ? QByteArray(ready_ ? "0" : "4") : device_states_.takeFirst();
        return name + "\tds" + ds + '\t';
    }
    if (name == "trinit") {
        state_.receipt_open = true;
        state_.open_receipt = Receipt();
    } else if (name == "trline") {
        ReceiptLine l;
        l.name = text::from_cp1250(field("na"));
        l.quantity = field("il").toDouble();
        const int vt = field("vt").toInt();
        l.vat = QString(QChar('A' + vt));
        l.price = field("pr").toLongLong();
        l.value = field("wa").toLongLong();
        l.discount = field("rw").toLongLong();
        if (state_.receipt_open && vt >= 0 && vt <= 6)
            state_.open_receipt.lines.append(l);
        else
            ++state_.refused;
    } else if (name == "trpayment") {
        if (field("re") == "0")
            state_.open_receipt.paid = field("wa").toLongLong();
    } else if (name == "trend") {
        close_receipt(field("to").toLongLong(), field("fp").toLongLong(), 0, QString());
    } else if (name == "opendrwr") {
        ++state_.drawer_openings;
        print(paper_drawer(now_locked()));
    } else if (name == "shiftrep") {
        ++state_.shift_reports;
        print(paper_shift_report(state_.cash, now_locked()));
    } else if (name == "prncancel") {
        state_.receipt_open = false;
    } else {
        // An ESC-P body sent in the STX framing.
        QByteArray inner = body;
        while (inner.endsWith('\t'))
            inner.chop(1);
        // It is answered as in the ESC-P framing: only a request for data gets
        // a reply, so no late answer can be taken for that of a later request.
        const QByteArray reply = run_escp_command(inner);
        escp_reply = !reply.isEmpty();
        return reply;
    }
    return name + '\t';
}

void FiscalPrinterSim::send_escp_reply(const QByteArray& reply)
{
    QByteArray content = reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (fault_ == Fault::oversized)
            content += QByteArray(400, 'x');
    }
    send_reply(escp_frame(content), 2 + int(content.size()), 2);
}

void FiscalPrinterSim::send_stx_reply(const QByteArray& reply)
{
    QByteArray body = reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (fault_ == Fault::oversized)
            body += QByteArray(400, 'x') + '\t';
    }
    send_reply(stx_frame(body), 2 + int(body.size()), 4);
}

void FiscalPrinterSim::send_reply(const QByteArray& bytes, int checksum_at, int checksum_len)
{
    Fault fault;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fault = fault_;
    }
    QByteArray out = bytes;
    switch (fault) {
    case Fault::none:
        break;
    case Fault::silent:
        return;
    case Fault::garbage:
        for (char& c : out)
            c = char('!' + QRandomGenerator::global()->bounded(90));
        break;
    case Fault::wrong_checksum:
        for (int i = checksum_at; i < checksum_at + checksum_len && i < out.size(); ++i)
            out[i] = out[i] == '0' ? '1' : '0';
        break;
    case Fault::cut_frame:
        out.truncate(out.size() / 2);
        break;
    case Fault::oversized:
        break;  // made by the senders, with a right checksum
    case Fault::noise_first:
        out.prepend("\x1b" "x?#;\r\n");
        break;
    }
    send_raw(out);
}

bool FiscalPrinterSim::still_open(int fd, quint64 generation) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return fd >= 0 && pty_.master == fd && generation_ == generation;
}

void FiscalPrinterSim::send_raw(const QByteArray& bytes)
{
    int fd;
    quint64 generation;
    bool paced;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fd = pty_.master;
        generation = generation_;
        paced = paced_;
    }
    if (fd < 0)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_.reply_bytes += bytes.size();
    }
    if (!paced) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
        return;
    }
    // Each byte is handed to the till when its last bit would have left the
    // line, on an absolute schedule from the start of the reply.
    const auto now = std::chrono::steady_clock::now();
    for (char c : bytes) {
        sleep_until(to_till_.queue_byte(now));
        // The device may have been hung up while this reply was on the line.
        if (!still_open(fd, generation) || ::write(fd, &c, 1) != 1)
            return;
    }
}

}  // namespace sim
